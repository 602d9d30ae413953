/*
 * Builds the text of a service invoice, sends it in a batch to the e-document service and turns
 * the answers into the invoice's situation in the ERP. TEscritorNFSe writes one invoice as tagged
 * lines, in the common layout or in Birigui's own; TControleNFSe drives the console tab around it.
 * gerenciarNFSe fills the grid, selecionarNFSe records the ticked rows, and the sending facade
 * then leads through gerarNFSe to lerRetornoNFSe and tratarRetornoNFSe. Resolving joins that path
 * at the reading step, after asking the service again. The steps share the form's queries and
 * buttons and the id lists kept in ERP.CLAUSULA_IN.
 */
#include "U_NFSe.h"

#include "U_NFe.h"
#include "U_TX2.h"
#include "U_eDoc.h"
#include "U_eDocBoletos.h"
#include "U_eDocSelecaoEmail.h"
#include "U_eDocServico.h"
#include "U_eDocSetaChaveNFSe.h"

#include "Buttons.h"
#include "CodificaURL.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"

#include <QRegularExpression>

namespace edoc {

namespace {

// The fields every NFS-e query asks, in this order.
const QString kCampos = QStringLiteral(
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc");

// The CRLF alternative comes first in the pattern, so a Windows line end counts as one break.
// Empty pieces are dropped: "a", a blank line and "b" give two entries. Empty text gives an empty
// list, on which the callers use value(0) to get an empty string instead of reading out of range.
QStringList linhasDe(const QString &texto)
{
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

struct Botoes {
    TF_eDoc &f;
    explicit Botoes(TF_eDoc &form) : f(form) { f.habilitaBotoesOperacao(false, false); }
    ~Botoes() { f.habilitaBotoesOperacao(true, false); }
};

// The text between `abre` and the next ")" (case-insensitive), trimmed.
QString entre(const QString &linha, const QString &abre)
{
    const int p = linha.indexOf(abre, 0, Qt::CaseInsensitive);
    // A missing marker gives an empty string, which the caller passes on as an empty search value.
    if (p < 0)
        return {};
    const int inicio = p + int(abre.size());
    // The search for the closing parenthesis starts after the marker, so an earlier ")" in the
    // line does no harm. For "rps(12) série(A)" and the marker "rps(", inicio is 4 and fim is 6,
    // which yields "12". Without a closing parenthesis the rest of the line is taken.
    const int fim = linha.indexOf(QLatin1Char(')'), inicio);
    return (fim < 0 ? linha.mid(inicio) : linha.mid(inicio, fim - inicio)).trimmed();
}

// The print data: title number, net total, due date (or "Parcelado"), amount in words and the
// client's billing address.
const char *const kDadosImpressao = R"SQL(
SELECT 'NumeroFatura=' || MAX(T.NUMERO_TITULO)
       || '|ValorTotalLiquido=' || TO_CHAR(SUM(T.VALOR), 'FM999999999990.00')
       || '|DataVencimentoFatura=' || CASE WHEN COUNT(*) = 1 THEN TO_CHAR(MAX(T.DATA_VENCIMENTO), 'DD/MM/YYYY')
                                           ELSE 'Parcelado' END
       || '|PrestacaoServ=xxxxx'
       || '|ValorExtenso=' || TRIM(ERP.EXTENSO(SUM(T.VALOR)))
       || '|EndCobranca=' || NVL(MAX(C.ENDERECO_COBRANCA), MAX(C.ENDERECO)) AS DADOSIMPRESSAO
  FROM ERP_NFE.NOTA_FISCAL N
  JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
  JOIN ERP_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE
 WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
HAVING COUNT(*) > 0)SQL";

// Sums over the service items shared by both layouts.
const char *const kImpostos = R"SQL(
       TO_CHAR(SUM(ROUND(NVL(I.BASE_CALCULO_PIS, 0) * NVL(I.ALIQUOTA_PERCENTUAL_PIS, 0) / 100, 2)), 'FM999999999990.00') AS %1,
       TO_CHAR(SUM(ROUND(NVL(I.BASE_CALCULO_COFINS, 0) * NVL(I.ALIQUOTA_PERCENTUAL_COFINS, 0) / 100, 2)), 'FM999999999990.00') AS %2,
       TO_CHAR(SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.CSLL, 0) / 100, 2)), 'FM999999999990.00') AS %3,
       TO_CHAR(SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.IRRF, 0) / 100, 2)), 'FM999999999990.00') AS %4,
       TO_CHAR(SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.INSS, 0) / 100, 2)), 'FM999999999990.00') AS %5,)SQL";

// The tail shared by both tag queries. The inner join on the service items means that an invoice
// without services returns no row, which gerarNFSe reports as an error; parameters and recipient
// are left joins, so their absence only leaves nulls. The text stops inside the WHERE clause
// because each query appends its own city condition and GROUP BY.
const char *const kDeNota = R"SQL(
  FROM ERP_NFE.NOTA_FISCAL N
  JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  JOIN ERP_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
  JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN ERP_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN ERP_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST
 WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
)SQL";

}  // namespace

// The trimming and upper-casing mirror the UPPER(TRIM(E.CIDADE)) condition in the two tag queries.
// Both sides must keep the same rule: if the city given here and the company's city in the
// database disagreed, the chosen query would return no row and gerarNFSe would throw.
bool MunicipioBirigui(const QString &cidade) { return cidade.trimmed().toUpper() == QLatin1String("BIRIGUI"); }

// ---- the RPS text -------------------------------------------------------------------------------

TEscritorNFSe::TEscritorNFSe(TContextoNFSe contexto) : m_contexto(std::move(contexto)) {}

// Returns one row per invoice however many service items it has: the items are summed or reduced
// with MAX, and the N columns can stand outside an aggregate because the grouping is by the
// invoice's id. The final condition excludes Birigui, so this query and SqlTagsNFSeBirigui never
// both answer for the same invoice.
QString TEscritorNFSe::SqlTagsNFSe()
{
    // Taxes are rounded per item and then added, which can differ from rounding the total: two
    // items of 10.10 at 1.65% give 0.17 + 0.17 = 0.34, while 20.20 at once gives 0.33. The arg
    // call applies to the tax fragment alone, before it is joined to the rest. The regular
    // expression cuts trailing zeros but keeps at least two decimals: 1.5000 becomes 1.50, 1.2340
    // becomes 1.234 and 1.2345 stays.
    return QStringLiteral(R"SQL(
SELECT N.NUMERO_DOCUMENTO AS NumeroRps, N.SERIE AS SerieRps, TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') AS DataEmissao,
       6 AS TipoTributacao,
       (SELECT MAX(CI.CODIGO_MUNICIPIO_IBGE) FROM ERP_FIN.CEP CE JOIN ERP_FIN.CIDADE CI ON CI.CODIGO = CE.CODIGO_CIDADE
         WHERE CE.CEP = MAX(E.CEP)) AS CodigoCidadePrestacao,
       N.NOME_DEST AS RazaoSocialTomador, N.DEST_LOGRADOURO AS EnderecoTomador, N.DEST_NUMERO AS NumeroTomador,
       N.DEST_MUNICIPIO AS DescricaoCidadeTomador, N.DEST_CODIGO_MUNICIPIO AS CodigoCidadeTomador, N.DEST_UF AS UfTomador,
       N.DEST_PAIS AS PaisTomador, N.DEST_FONE AS TelefoneTomador, N.DEST_CEP AS CepTomador, N.DEST_BAIRRO AS BairroTomador,
       N.DEST_DOCUMENTO AS CpfCnpjTomador, N.DEST_IE AS InscricaoEstadualTomador,
       CASE WHEN MAX(P.IDENTIFICACAO_AMBIENTE_NFE) = 2 THEN '555555' ELSE MAX(E.INSCRICAO_MUNICIPAL) END
         AS InscricaoMunicipalPrestador,
       MAX(E.RAZAO_SOCIAL) AS razaoSocialPrestador, MAX(S.CODIGO_ATIVIDADE_SERVICO) AS CodigoTributacaoMunicipio,
       MAX(D.INSCRICAO_MUNICIPAL) AS InscricaoMunicipalTomador,)SQL")
        + QString::fromUtf8(kImpostos).arg(QStringLiteral("ValorPis"), QStringLiteral("ValorCofins"),
                                           QStringLiteral("ValorCsll"), QStringLiteral("ValorIr"),
                                           QStringLiteral("ValorInss"))
        + QStringLiteral(R"SQL(
       REGEXP_REPLACE(TO_CHAR(SUM(I.QUANTIDADE), 'FM999999999990.0000'), '([.][0-9]{2}[0-9]*?)0+$', '\1') AS QuantidadeServicos,
       MAX(I.DESCRICAO) AS DiscriminacaoServico,
       REGEXP_REPLACE(TO_CHAR(MAX(I.VALOR_UNITARIO), 'FM999999999990.0000'), '([.][0-9]{2}[0-9]*?)0+$', '\1') AS ValorUnitarioServico,
       REGEXP_REPLACE(TO_CHAR(MAX(I.ISS), 'FM999999999990.0000'), '([.][0-9]{2}[0-9]*?)0+$', '\1') AS AliquotaISS,
       2 AS IssRetido, N.ID_NOTA_FISCAL AS idIntegracao,
       CAST(:DADOSIMPRESSAO AS varchar) || '|Observacao=' || NVL(MAX(S.OBSERVACOES_CORPO), '') AS dadosimpressao,
       N.ID_NOTA_FISCAL)SQL")
        + QString::fromUtf8(kDeNota)
        + QStringLiteral("   AND UPPER(TRIM(E.CIDADE)) <> 'BIRIGUI'\n GROUP BY N.ID_NOTA_FISCAL");
}

// The Birigui layout writes dates as DD/MM/YYYY, where the common one uses YYYY-MM-DD, and carries
// the remarks in a column of their own instead of appending them to the print data. The person
// type depends on the digits of the document alone: eleven digits give 'F', and anything else, a
// missing document included, gives 'J'. The service lines are not here; they come from
// SqlItensNFSeBirigui.
QString TEscritorNFSe::SqlTagsNFSeBirigui()
{
    return QStringLiteral(R"SQL(
SELECT N.NUMERO_DOCUMENTO AS Numerort, N.SERIE AS codigoseriert, TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') AS DataEmissaoRT,
       0 AS NumeroNfd, N.SERIE AS CodSerieDocumento, MAX(I.CODIGO_NATUREZA_OPERACAO) AS CodNaturezaOperacao,
       MAX(E.CODIGO_MUNICIPIO_IBGE) AS CodigoCidade,
       CASE WHEN MAX(P.IDENTIFICACAO_AMBIENTE_NFE) = 2 THEN '555555' ELSE MAX(E.INSCRICAO_MUNICIPAL) END
         AS InscricaoMunicipalEmissor,
       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') AS DataEmissao,
       N.NOME_DEST AS RazaoTomador, N.NOME_DEST AS NomeFantasiaTomador, N.DEST_LOGRADOURO AS EnderecoTomador,
       N.DEST_NUMERO AS NumeroEnderecoTomador, N.DEST_MUNICIPIO AS CidadeTomador, N.DEST_UF AS EstadoTomador,
       N.DEST_PAIS AS PaisTomador, N.DEST_FONE AS FoneTomador, N.DEST_FONE AS FaxTomador, N.DEST_CEP AS CepTomador,
       N.DEST_BAIRRO AS BairroTomador, MAX(E.EMAIL_FINANCEIRO) AS EmailTomador,
       CASE WHEN LENGTH(REGEXP_REPLACE(NVL(N.DEST_DOCUMENTO, ''), '[^0-9]', '', 'g')) = 11 THEN 'F' ELSE 'J' END AS tppessoa,
       N.DEST_DOCUMENTO AS CpfCnpjTomador, N.DEST_IE AS InscricaoEstadualTomador,
       MAX(D.INSCRICAO_MUNICIPAL) AS InscricaoMunicipalTomador, MAX(S.OBSERVACOES_CORPO) AS Observacao,
       N.TRANSP_NOME AS RazaoTransportadora, N.TRANSP_DOCUMENTO AS CpfCnpjTransportadora,
       '' AS EnderecoTransportadora,)SQL")
        + QString::fromUtf8(kImpostos).arg(QStringLiteral("Pis"), QStringLiteral("Cofins"), QStringLiteral("Csll"),
                                           QStringLiteral("Irrf"), QStringLiteral("Inss"))
        + QStringLiteral(R"SQL(
       '' AS DescDeducoesConstrucao, 0 AS TotalDeducoesConstrucao, 'True' AS TributadoNoMunicipio,
       CAST(:DADOSIMPRESSAO AS varchar) AS DADOSIMPRESSAO, N.ID_NOTA_FISCAL AS idIntegracao, N.ID_NOTA_FISCAL)SQL")
        + QString::fromUtf8(kDeNota)
        + QStringLiteral("   AND UPPER(TRIM(E.CIDADE)) = 'BIRIGUI'\n GROUP BY N.ID_NOTA_FISCAL");
}

// One row per service item, without grouping, because Birigui receives a block for each service,
// whereas the common layout sends a single description and summed quantities. The order by item
// sequence keeps the blocks in the same order each time the text is generated. A missing ISS rate
// is written as zero.
QString TEscritorNFSe::SqlItensNFSeBirigui()
{
    return QStringLiteral(R"SQL(
SELECT REGEXP_REPLACE(TO_CHAR(I.QUANTIDADE, 'FM999999999990.0000'), '([.][0-9]{2}[0-9]*?)0+$', '\1') AS Quantidade, I.DESCRICAO AS Descricao,
       S.CODIGO_ATIVIDADE_SERVICO AS Codatividade, REGEXP_REPLACE(TO_CHAR(I.VALOR_UNITARIO, 'FM999999999990.0000'), '([.][0-9]{2}[0-9]*?)0+$', '\1') AS ValorUnitario,
       REGEXP_REPLACE(TO_CHAR(NVL(I.ISS, 0), 'FM999999999990.0000'), '([.][0-9]{2}[0-9]*?)0+$', '\1') AS Aliquota, 'False' AS ImpostoRetido
  FROM ERP_NFE.NOTA_FISCAL N
  JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  JOIN ERP_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
 WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO)SQL");
}

// COUNT(*) OVER () repeats the total number of titles on each row, so gerarNFSe can decide from
// the first row whether the invoice is in instalments, without a second query or a pass to the
// end.
QString TEscritorNFSe::SqlFaturaNFSe()
{
    return QStringLiteral(R"SQL(
SELECT TO_CHAR(T.VALOR, 'FM999999999990.00') AS VALOR, T.NUMERO_TITULO,
       TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') AS DATA_VENCIMENTO, COUNT(*) OVER () AS CONT
  FROM ERP_NFE.NOTA_FISCAL N
  JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
  JOIN ERP_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
 WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO)SQL");
}

// Gives the print data as one text, or an invalid QVariant when there is none. An invoice with two
// titles of 50.00 yields ValorTotalLiquido=100.00 and "Parcelado" as its due date; with one title
// the real date appears.
QVariant TEscritorNFSe::dadosImpressao(qint64 idNota)
{
    TQuery q(QStringLiteral("Q_DadosImpressaoNFSe"));
    q.SQL.SetText(QString::fromUtf8(kDadosImpressao));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(idNota);
    q.Open();
    // The HAVING clause removes the single row an aggregate would otherwise return for an invoice
    // without titles, hence the test for an empty result. The null test covers a row whose
    // concatenated text came out null.
    if (q.IsEmpty() || q.Fields[0]->IsNull())
        return {};
    return q.Fields[0]->AsString();
}

// An empty printer name adds no line at all. The choice of printer is made by enviarLoteNFSe
// through the context; here it is only written. gerarNFSe calls this before SALVARRPS in both
// layouts, so the line stays inside the RPS block.
void TEscritorNFSe::gerarImpressoraTX2(TNFSe &rNFe) const
{
    if (!m_contexto.impressora.isEmpty())
        rNFe.NFe << QStringLiteral("IMPRESSORA=") + m_contexto.impressora;
}

// Adds the e-mail lines of the RPS from the addresses of the recipient and the carrier. When
// neither has one, nothing is written, not even subject and text.
void TEscritorNFSe::gerarEmailNFSeTX2(TNFSe &rNFe)
{
    const TEscritorNFe::TEmails e = TEscritorNFe::buscaEmailsNFe(int(rNFe.id_nota));
    // The replacement changes the string in place, so it works on copies. Address lists separated
    // by commas leave here separated by semicolons.
    const QString d = QString(e.destinatario).replace(QLatin1Char(','), QLatin1Char(';')).trimmed();
    const QString t = QString(e.transportadora).replace(QLatin1Char(','), QLatin1Char(';')).trimmed();
    if (d.isEmpty() && t.isEmpty())
        return;
    // With both lists present, the recipient's goes to the main field and the carrier's to the
    // blind copy. With just one of them, that one becomes the main addressee, so a carrier alone
    // still receives the invoice.
    if (!d.isEmpty() && !t.isEmpty())
        rNFe.NFe << QStringLiteral("EmailDestinatario=") + d << QStringLiteral("EmailCCo=") + t;
    else
        rNFe.NFe << QStringLiteral("EmailDestinatario=") + (d.isEmpty() ? t : d);
    rNFe.NFe << QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : ") + e.numero
             << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
}

// Fills rNFe.NFe with the complete text of one invoice and stores it. The order of the lines
// matters, since INCLUIR... and SALVAR... lines open and close blocks. Only id_nota has to be set
// beforehand; earlier contents of NFe are replaced. It throws when the tag query finds no service
// items.
void TEscritorNFSe::gerarNFSe(TNFSe &rNFe)
{
    rNFe.NFe = QStringList{QStringLiteral("INCLUIRRPS")};
    const bool birigui = MunicipioBirigui(m_contexto.cidade);
    const QVariant dados = dadosImpressao(rNFe.id_nota);
    // Opens any of the queries used here with the same invoice id. The print data parameter exists
    // only in the tag queries, so it is looked up with FindParam and skipped for titles and items.
    const auto abre = [&](TQuery &q, const QString &sql) {
        q.SQL.SetText(sql);
        q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(rNFe.id_nota);
        if (TParam *p = q.Params.FindParam(QStringLiteral("DADOSIMPRESSAO"))) {
            // Without print data, Birigui gets a null, as its query selects the parameter by
            // itself. The common query appends the remarks to it, and a null would by SQL's rules
            // wipe out the whole concatenation, so a single space is sent instead.
            if (dados.isNull() && birigui)
                p->Clear();
            else
                p->SetAsString(dados.isNull() ? QStringLiteral(" ") : dados.toString());
        }
        q.Open();
    };
    TQuery tags(birigui ? QStringLiteral("Q_TagsNFSeBirigui") : QStringLiteral("Q_TagsNFSe"));
    abre(tags, birigui ? SqlTagsNFSeBirigui() : SqlTagsNFSe());
    if (tags.IsEmpty())
        throw Exception(QStringLiteral("Atenção! A NFSe %1 não possui serviços para compor o RPS.").arg(rNFe.id_nota));
    gerarTags(rNFe.NFe, tags);
    gerarImpressoraTX2(rNFe);
    // The two layouts close the RPS at different points. The common one puts the e-mail lines
    // before SALVARRPS; Birigui closes the RPS first, then adds the title blocks and the service
    // blocks, and ends with the e-mail lines.
    if (!birigui) {
        gerarEmailNFSeTX2(rNFe);
        rNFe.NFe << QStringLiteral("SALVARRPS");
    } else {
        rNFe.NFe << QStringLiteral("SALVARRPS");
        TQuery fatura(QStringLiteral("Q_FaturaNFSe"));
        abre(fatura, SqlFaturaNFSe());
        // A single title produces no block, because its number, value and due date are already in
        // the print data. Three titles produce three blocks of five lines each, in order of due
        // date.
        if (!fatura.IsEmpty() && fatura.FieldByName(QStringLiteral("CONT"))->AsInteger() > 1) {
            for (; !fatura.Eof(); fatura.Next())
                rNFe.NFe << QStringLiteral("INCLUIRFATURA")
                         << QStringLiteral("NumFatura=") + fatura.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString()
                         << QStringLiteral("VencimentoFatura=")
                                + fatura.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsString()
                         << QStringLiteral("ValorFatura=") + fatura.FieldByName(QStringLiteral("VALOR"))->AsString()
                         << QStringLiteral("SALVARFATURA");
        }
        TQuery itens(QStringLiteral("Q_ItensNFSeBirigui"));
        abre(itens, SqlItensNFSeBirigui());
        for (; !itens.Eof(); itens.Next()) {
            rNFe.NFe << QStringLiteral("INCLUIRSERVICO");
            gerarTags(rNFe.NFe, itens);
            rNFe.NFe << QStringLiteral("SALVARSERVICO");
        }
        gerarEmailNFSeTX2(rNFe);
    }
    // The finished text is copied into the record type that TEscritorNFe stores. This comes last,
    // so an exception in an earlier step means that no partial text is handed over.
    TNFe guardada;
    guardada.id_nota = int(rNFe.id_nota);
    guardada.NFe = rNFe.NFe;
    TEscritorNFe::gravaArquivoTX2NFe(guardada);
}

// ---- the console's NFS-e tab ----------------------------------------------------------------------

TControleNFSe &TControleNFSe::De(TF_eDoc &console)
{
    // Looks for a controller among the console's children before creating one, so repeated calls
    // for the same console share one object and its state. The new object is a child of the form,
    // and Qt deletes it together with the form; callers must not delete the reference they get.
    for (QObject *o : console.children())
        if (auto *c = dynamic_cast<TControleNFSe *>(o))
            return *c;
    return *new TControleNFSe(console);
}

TControleNFSe::TControleNFSe(TF_eDoc &console) : QObject(&console), f(console)
{
    setObjectName(QStringLiteral("ControleNFSe"));
    mostraDialogoChave = [this](const QString &numero, const QString &serie, const QString &handle) {
        F_eDocSetaChaveNFSe = CreateForm<TF_eDocSetaChaveNFSe>(&f);
        // The guard frees the dialog when the function is left, even if Prepara or ShowModal
        // throws. It tests the global pointer first, as that may already have been cleared.
        struct Libera {
            ~Libera()
            {
                if (F_eDocSetaChaveNFSe)
                    F_eDocSetaChaveNFSe->Free();
            }
        } libera;
        F_eDocSetaChaveNFSe->Prepara(cnpj(), serie, handle);
        F_eDocSetaChaveNFSe->edNFSe->SetText(numero);
        F_eDocSetaChaveNFSe->ShowModal();
    };
}

// Returns an empty string when the parameters are closed or have no row. MunicipioBirigui answers
// false for it, so an unknown city leads to the common layout.
QString TControleNFSe::cidade() const
{
    return f.Q_Parametros->Active() && !f.Q_Parametros->IsEmpty()
        ? f.Q_Parametros->FieldByName(QStringLiteral("CIDADE"))->AsString().trimmed() : QString();
}

// The number held by the service object takes precedence; the company parameters are only the
// fallback, and with neither the result is empty. The queries that filter by CNPJ, and the
// cancellation, depend on this value.
QString TControleNFSe::cnpj() const
{
    if (!f.Servico().cnpj().isEmpty())
        return f.Servico().cnpj();
    return f.Q_Parametros->Active() && !f.Q_Parametros->IsEmpty()
        ? f.Q_Parametros->FieldByName(QStringLiteral("CNPJ"))->AsString() : QString();
}

void TControleNFSe::montaGrade()
{
    // The ":IDS" parameter in the SQL text marks a grid that was already set up. Without this
    // early return, a second opening of the console would add the columns again.
    if (f.Q_NFSe->SQL.Text().indexOf(QLatin1String(":IDS")) >= 0)
        return;
    // Invoices in situation P or D come already ticked through SEL. The whole id list travels in
    // one text parameter, such as "12,15", which the database splits into an array. The subquery
    // takes the lowest title number so that an invoice with several titles still fills one grid
    // row.
    f.Q_NFSe->SQL.SetText(QStringLiteral(R"SQL(
SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END AS SEL, N.ID_NOTA_FISCAL, N.ESPECIE, N.SERIE,
       N.NUMERO_DOCUMENTO, N.SITUACAO, ERP_NFE.DESCRICAO_SITUACAO(N.SITUACAO) AS SITUACAO_NOTA, N.NOME_DEST,
       N.ID_ENTIDADE_DEST, N.DATA_EMISSAO, NVL(N.VALOR_TOTAL, S.VALOR_TOTAL) AS VALOR_TOTAL, N.CODIGO_EMPRESA,
       N.NUMERO_PROTOCOLO, N.USUARIO_TRANSMISSAO, N.CHAVE_ACESSO,
       (SELECT MIN(R.SEQUENCIAL_TITULO_RECEBER) FROM ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R
         WHERE R.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) AS SEQUENCIAL_TITULO_RECEBER
  FROM ERP_NFE.NOTA_FISCAL N
  LEFT JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
 WHERE N.ID_NOTA_FISCAL = ANY (STRING_TO_ARRAY(:IDS, ',')::bigint[])
 ORDER BY N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO)SQL"));
    f.Q_NFSe->SetCachedUpdates(true);
    for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NUMERO_DOCUMENTO", "Documento"}, {"SITUACAO_NOTA", "Situação"},
             {"NOME_DEST", "Tomador"}, {"DATA_EMISSAO", "Emissão"}, {"VALOR_TOTAL", "Valor"},
             {"NUMERO_PROTOCOLO", "Protocolo"}, {"USUARIO_TRANSMISSAO", "Feito por"}})
        f.cxGridNFSeDBTb->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
}

// Prepares the console for service invoices and shows it modally. The ids must already be in
// ERP.CLAUSULA_IN under the given key.
void TControleNFSe::gerenciarNFSe(int chaveClausula)
{
    for (int i = 0; i < f.PageControl1->PageCount(); ++i)
        f.PageControl1->Pages(i)->SetTabVisible(f.PageControl1->Pages(i) == f.TabSheetNFSe);
    f.PageControl1->SetActivePage(f.TabSheetNFSe);
    f.Panel4->SetVisible(true);
    f.btnExportaRomaneioExcel->SetVisible(false);
    for (TSpeedButton *b : {f.btnComprovante, f.btnEncerra, f.btnInserirCondutor, f.btnDesfazer, f.btnTermoCompromisso,
                            f.BtnCertificados})
        b->SetVisible(false);
    montaGrade();
    TQuery ids;
    ids.SQL.SetText(QStringLiteral("SELECT STRING_AGG(CAST(NUMERO AS bigint)::text, ',') FROM ERP.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
    ids.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(chaveClausula);
    ids.Open();
    // The list is copied into m_ids and passed to the grid as text, so the grid does not depend on
    // the CLAUSULA_IN rows afterwards; selecionarNFSe clears and rewrites key 1 while the console
    // is open. The cast to bigint in the query removes decimals, which the array cast in the
    // grid's SQL would reject.
    m_ids = ids.Fields[0]->AsString();
    f.Q_NFSe->Close();
    // An empty list is sent as "0", which leaves the grid empty as long as no invoice has that id.
    // The warning below then ends the method before any parameters are loaded or the window is
    // shown.
    f.Q_NFSe->ParamByName(QStringLiteral("IDS"))->SetAsString(m_ids.isEmpty() ? QStringLiteral("0") : m_ids);
    f.Q_NFSe->Open();
    if (f.Q_NFSe->IsEmpty()) {
        MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), mtWarning, {mbOK});
        return;
    }
    f.Servico().DefineAba(TAbaEDoc::NFSe);
    f.setarParametrosEDoc();
    f.VerificaVencimentoCertificado(QStringLiteral("nfse"));
    f.carregarMotivosContingencia(f.Q_Parametros->Active() && !f.Q_Parametros->IsEmpty()
                                      ? f.Q_Parametros->FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString()
                                      : QString());
    // The modes are loaded before the first one is selected, because an index can only be set on a
    // list that has entries.
    f.carregarModosNFSe();
    f.comboModo->SetItemIndex(0);
    f.resize(f.width(), 600);
    f.ShowModal();
}

// Clears key 1, writes the ids of the ticked rows under it and reopens the selection query so that
// it reads afresh. With the grid closed or nothing ticked, key 1 stays empty. The returned query
// belongs to the form, so the caller uses it without freeing it, and the next call reopens the
// same object.
TQuery *TControleNFSe::selecionarNFSe()
{
    LimpaClausulaIn(1);
    TQuery *q = f.Q_NFSe;
    if (q->Active())
        for (int row = 0; row < q->RecordCount(); ++row)
            if (f.cxGridNFSeDBTb->ValueAt(row, QStringLiteral("SEL")).toInt() == 1)
                InsereClausulaIn(1, f.cxGridNFSeDBTb->ValueAt(row, QStringLiteral("ID_NOTA_FISCAL")).toLongLong());
    f.Q_NFeSelecionada->Close();
    f.Q_NFeSelecionada->Open();
    return f.Q_NFeSelecionada;
}

// Adds the grid's current row to the stored selection without clearing what is there, unlike
// selecionarNFSe. The invoice goes under key 1 and its title under key 10; an invoice without a
// title writes only the first.
void TControleNFSe::gravaSelecaoNFSeAtual()
{
    TQuery *q = f.Q_NFSe;
    if (!q->Active() || q->IsEmpty())
        return;
    InsereClausulaIn(1, q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
    if (!q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->IsNull())
        InsereClausulaIn(10, q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt());
}

// Sends no request: it puts the status area into a fixed state, with the mode locked on its first
// entry, the contingency reasons hidden and the timer stopped. The disabled button doubles as a
// flag, so further calls return at once until something enables it again.
void TControleNFSe::consultarStatusServicoNFSe()
{
    if (!f.btnAtualizaStatus->Enabled())
        return;
    f.btnAtualizaStatus->SetEnabled(false);
    f.lblAmbiente->SetCaption(QStringLiteral("Produção"));
    f.comboModo->SetItemIndex(0);
    f.comboModo->SetEnabled(false);
    f.GroupBoxMotivoContingencia->SetVisible(false);
    f.lblSefaz->SetCaption(QStringLiteral("-"));
    f.lblScan->SetCaption(QStringLiteral("-"));
    f.TimerAtualizaStatus->SetEnabled(false);
    f.exibeFalhaComunicacao(false);
}

// ---- sending ---------------------------------------------------------------------------------------

void TControleNFSe::enviarNFSeFacade(TQuery *selecao)
{
    // A refused check ends here, before the log is cleared or any situation changes.
    if (!f.verificaSelecaoNFe(QStringLiteral("E")))
        return;
    try {
        if (!selecao->IsEmpty())
            consultarStatusServicoNFSe();
        f.limparLog();
        enviarLoteNFSe(selecao);
        f.exibirLog(QString());
        // The bank slips are handled only after the batch has returned. An error in a single
        // answer line is logged inside enviarLoteNFSe and does not prevent this step, but an
        // exception while building or posting the batch does.
        TBoletosConsole(f).gerenciaBoletos(selecao);
        f.remarcarSelecaoNFe(selecao);
    } catch (const EAbort &) {
        // An abort restores the marks and is passed on, so the caller also stops. Other errors end
        // here as a red log line. The abort handler must come first, because EAbort is itself an
        // Exception and the general handler would otherwise take it.
        f.remarcarSelecaoNFe(selecao);
        throw;
    } catch (const Exception &e) {
        f.remarcarSelecaoNFe(selecao);
        f.exibirLog(e.Message(), clRed);
    }
}

// Builds one text for the whole selection, posts it once and then works through the answer line by
// line. The header differs by city: the "padrao" line is left out for Birigui.
void TControleNFSe::enviarLoteNFSe(TQuery *selecao)
{
    const QString municipio = cidade();
    const bool birigui = MunicipioBirigui(municipio);
    f.exibirLog(QStringLiteral("Montando lote de envio NFSe..."));
    QStringList lote{QStringLiteral("formato=tx2")};
    if (!birigui)
        lote << QStringLiteral("padrao=TecnoNFSe");
    lote << QStringLiteral("nomecidade=") + municipio;
    TContextoNFSe contexto;
    contexto.cidade = municipio;
    // The printer goes with the RPS only when the user prints through the service and chose a
    // printer of its own, or the stored choice is not the "print with the service" flag alone.
    if (f.Q_UsuarioPreferencias->Active() && !f.Q_UsuarioPreferencias->IsEmpty()
        && f.Q_UsuarioPreferencias->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger() != 0
        && (f.Q_UsuarioPreferencias->FieldByName(QStringLiteral("UTILIZA_IMPRESSAO_EDOC"))->AsInteger() != 1
            || f.ComboBoxImpressoras->ItemIndex() > 0))
        contexto.impressora = f.Q_UsuarioPreferencias->FieldByName(QStringLiteral("IMPRESSORA"))->AsString();
    TEscritorNFSe escritor(contexto);
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        TNFSe rps;
        rps.id_nota = selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        // The situation and the numbering are updated before the text is generated, because
        // gerarNFSe reads number and series from the database and not from the selection. An
        // exception anywhere in this loop leaves before the Post, so no part of the batch is sent.
        f.setarSituacaoNFeProcessamento(rps.id_nota);
        f.atualizarNumeracaoNFe(selecao);
        escritor.gerarNFSe(rps);
        lote << rps.NFe;
        f.exibirLog(QStringLiteral("NFSe %1 adicionada ao lote.").arg(selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()));
    }
    f.exibirLog(QStringLiteral("Enviando Lote...aguardando retorno..."));
    const QString resposta = f.Servico().Post(QStringLiteral("/DizadazAVODoz/nfse/envia"), {CampoArquivo(lote)});
    const QString d = f.delimitador.isEmpty() ? QStringLiteral("|") : f.delimitador;
    for (QString linha : linhasDe(resposta)) {
        // The try block sits inside the loop so that a rejected invoice is logged in red and the
        // next answer line is still handled. Only an abort ends the loop.
        try {
            // An invoice the service already knows is not an error: the RPS number and series are
            // taken from the message and its present state is queried. The line is replaced by
            // that answer and then follows the same path as a new invoice.
            if (linha.contains(QLatin1String("EspdManNFSeJaExiste"), Qt::CaseInsensitive)) {
                linha = consultarNFSeExistente(linha);
            } else {
                const QString handle = linha.section(d, 0, 0).trimmed();
                // The handle is the text before the first delimiter, so "H1|rest" gives "H1". A
                // line without a handle or a delimiter ends the reading of the whole answer, not
                // just of that line.
                if (handle.isEmpty() || !linha.contains(d))
                    break;
                f.Servico().validaException(linha);
                // Birigui answers with a handle only: the user types the key the municipality did
                // not return and the console resolves the RPS at the service.
                if (birigui) {
                    mostraDialogoChave(selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                                       selecao->FieldByName(QStringLiteral("SERIE"))->AsString(), handle);
                    f.Servico().PostTexto(QStringLiteral("/DizadazAVODoz/nfse/resolve"),
                                          QStringLiteral("NomeCidade=BiriguiSP\r\nHandle=") + handle);
                }
                // The sending answer identifies the invoice but does not give its result, so the
                // state is asked for by handle. The new answer has the field order of kCampos,
                // which lerRetornoNFSe relies on.
                linha = consultarNFSePorHandle(handle);
            }
            f.Servico().validaException(linha);
            const TRetornoManager r = lerRetornoNFSe(linha);
            tratarRetornoNFSe(r);
            f.exibirRetornoDocumento(r, QStringLiteral("NFS-e"));
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            f.exibirLog(e.Message(), clRed);
            f.remarcarSelecaoNFe(selecao);
        }
    }
}

// Takes number and series out of the service's message: "rps(123) série(1)" leads to a query for
// number 123 and series 1. The issuer is not read from the message but supplied by cnpj().
QString TControleNFSe::consultarNFSeExistente(const QString &linha)
{
    const QString numero = entre(linha, QStringLiteral("rps("));
    const QString serie = entre(linha, QStringLiteral("série("));
    return consultarNFSePorRps(cnpj(), numero, serie);
}

// The integration id is the invoice's own ID_NOTA_FISCAL, which the tag queries send as
// idIntegracao. That is why resolving can find an invoice without knowing its handle.
QString TControleNFSe::consultarNFSePorIntegracao(qint64 id)
{
    return f.Servico().Get(QStringLiteral("/DizadazAVODoz/nfse/consulta?Campos=") + kCampos
                           + QStringLiteral("&visao=TspdNFSe&Filtro=idintegracao=") + QString::number(id));
}

QString TControleNFSe::consultarNFSePorHandle(const QString &handle)
{
    return f.Servico().Get(QStringLiteral("/DizadazAVODoz/nfse/consulta?Campos=") + kCampos
                           + QStringLiteral("&visao=TspdNFSe&Filtro=handle=") + CodificaURL(handle));
}

QString TControleNFSe::consultarNFSePorRps(const QString &cnpjEmitente, const QString &numero, const QString &serie)
{
    // The values are encoded one by one, while the "+and+" between them stays literal, as it is
    // the encoded form of the spaces around the operator. Encoding the finished filter would break
    // it. Number, series and issuer go together because a number alone can repeat in another
    // series or company.
    return f.Servico().Get(QStringLiteral("/DizadazAVODoz/nfse/consulta?Campos=") + kCampos
                           + QStringLiteral("&Visao=TspdNFSe&Filtro=cnpj=") + CodificaURL(cnpjEmitente)
                           + QStringLiteral("+and+nrps=") + CodificaURL(numero) + QStringLiteral("+and+serie=")
                           + CodificaURL(serie));
}

// The service reports an empty result in words, so the test is for that word in either letter
// case. resolverNFSe calls validaException first, so an error answer has been dealt with before
// this question is asked.
bool TControleNFSe::nfseEncontrada(const QString &resposta)
{
    return !resposta.contains(QLatin1String("NENHUM"), Qt::CaseInsensitive);
}

// Converts one answer line into the record shared with the other document types. Only the first
// line is read. The field order must match kCampos; moving a field there means changing the
// positions used here.
TRetornoManager TControleNFSe::lerRetornoNFSe(const QString &linhaRecebida)
{
    // The NFS-e query answers its own fields (no status code between the integration id and the
    // reason): the line is read by the order asked, the reason and situation in their places.
    QString linha = linhasDe(linhaRecebida).value(0);
    const QString d = f.delimitador.isEmpty() ? QStringLiteral("|") : f.delimitador;
    QString resto;
    int achados = 0;
    const QStringList inicio = CamposResposta(linha, d, 2, &resto, &achados);
    const QString situacaoServico = resto.section(d, 1, 1).trimmed().toUpper();
    // An empty slot is inserted where the common reader expects a status code.
    // "55|900|ok|AUTORIZADA" is split into 55, 900 and the rest, and becomes
    // "55|900||ok|AUTORIZADA". The situation is therefore field 1 of the rest, counted from zero.
    const QString normalizada = inicio.value(0) + d + inicio.value(1) + d + d + resto;
    TRetornoManager r = f.Servico().lerRetornoConsulta(normalizada, 0);
    const QString idIntegracao = inicio.value(1).trimmed();
    if (!idIntegracao.isEmpty())
        r.id_documento = double(idIntegracao.toLongLong());
    // Both states are set to D after the common reader has run, overriding what it decided. In
    // tratarRetornoNFSe, D discards the document at the service and makes the invoice editable
    // again.
    if (situacaoServico == QLatin1String("REGISTRADA") || situacaoServico == QLatin1String("PENDENTE")) {
        r.situacao = QStringLiteral("D");
        r.descricaoSituacao = r.situacao;
    }
    if (r.descricaoRetorno.isEmpty())
        r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

// Applies the situation letter to the invoice in the ERP. A letter outside this list changes
// nothing, so the invoice keeps the situation it had.
void TControleNFSe::tratarRetornoNFSe(const TRetornoManager &r)
{
    const qint64 id = qint64(r.id_documento);
    const QString &s = r.situacao;
    if (s == QLatin1String("A")) {
        f.setarSituacaoNFeAutorizada(r);
    } else if (s == QLatin1String("G")) {
        f.setarSituacaoNFeDenegada(id);
    } else if (s == QLatin1String("C")) {
        f.setarSituacaoNFeCancelada(id, r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento, true);
    } else if (s == QLatin1String("P")) {
        f.setarSituacaoNFeProcessamento(id);
    } else if (s == QLatin1String("D")) {
        // Discarding comes before the change of situation. If the service refuses, the exception
        // skips the next line and the invoice does not return to typing while a copy is still held
        // at the service.
        descartarNFSe(id);
        f.setarSituacaoNFeDigitacao(id);
    }
}

// Finds the service's identifier for an invoice, which discarding and e-mailing need. It throws
// when nothing is found, so callers never go on with a "not found" message in place of a handle.
QString TControleNFSe::buscarHandleNFSe(qint64 id)
{
    const QString emitente = cnpj();
    const QString resposta = f.Servico().Get(
        QStringLiteral("/DizadazAVODoz/nfse/consulta?limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=")
        + CodificaURL(emitente) + QStringLiteral("+and+idintegracao=") + QString::number(id));
    if (resposta.contains(QLatin1String("NENHUM"), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("NFSe não encontrada no Manager e-Doc! CNPJ ") + emitente
                        + QStringLiteral("Código Integração: ") + QString::number(id));
    f.Servico().validaException(resposta);
    return linhasDe(resposta).value(0).trimmed();
}

void TControleNFSe::descartarNFSe(qint64 id)
{
    try {
        const QString handle = buscarHandleNFSe(id);
        const QString resposta = f.Servico().Post(
            QStringLiteral("/DizadazAVODoz/nfse/descarta"),
            {QStringLiteral("NomeCidade=") + CodificaURL(cidade()), QStringLiteral("handle=") + CodificaURL(handle)});
        f.Servico().validaException(resposta);
    } catch (const Exception &e) {
        // The original message is kept behind a prefix, so the log shows that the failure happened
        // while discarding. A handle that cannot be found arrives here as well, since the lookup
        // is inside the try block.
        throw Exception(QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!") + e.Message());
    }
}

// ---- resolving ----------------------------------------------------------------------------------

void TControleNFSe::resolverNFSeFacade(TQuery *selecao)
{
    // Follows the same pattern as the sending facade, with its own check code and without the bank
    // slip step.
    if (!f.verificaSelecaoNFe(QStringLiteral("R")))
        return;
    try {
        if (!selecao->IsEmpty())
            consultarStatusServicoNFSe();
        f.limparLog();
        resolverNFSe(selecao);
        f.exibirLog(QString());
        f.remarcarSelecaoNFe(selecao);
    } catch (const EAbort &) {
        f.remarcarSelecaoNFe(selecao);
        throw;
    } catch (const Exception &e) {
        f.remarcarSelecaoNFe(selecao);
        f.exibirLog(e.Message(), clRed);
    }
}

void TControleNFSe::resolverNFSe(TQuery *selecao)
{
    f.exibirLog(QStringLiteral("Resolvendo..."));
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const qint64 id = selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        // Each invoice has its own try block: a failure is logged, the marks are restored and the
        // loop goes on with the next one.
        try {
            f.exibirLog(QStringLiteral("NFSe ") + selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString());
            f.exibirLog(QStringLiteral("Consultando primeira tentativa..."));
            QString resposta = consultarNFSePorIntegracao(id);
            f.Servico().validaException(resposta);
            if (!nfseEncontrada(resposta)) {
                f.exibirLog(QStringLiteral("  NFSe não localizada..."));
                f.exibirLog(QStringLiteral("Consultando segunda tentativa......"));
                // The second query searches by issuer, number and series, for documents that the
                // service holds without the integration id used in the first query.
                resposta = consultarNFSePorRps(cnpj(), selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                                               selecao->FieldByName(QStringLiteral("SERIE"))->AsString());
                f.Servico().validaException(resposta);
            }
            if (nfseEncontrada(resposta)) {
                f.exibirLog(QStringLiteral("Resolvendo NFSe..."));
                TRetornoManager r = lerRetornoNFSe(resposta);
                // The answer of the second query is the invoice's own RPS: it belongs to this
                // invoice even when the service kept no integration id.
                if (r.id_documento == 0)
                    r.id_documento = double(id);
                tratarRetornoNFSe(r);
                f.exibirRetornoDocumento(r, QStringLiteral("NFS-e"));
            } else {
                // Neither query found the invoice, so the service has nothing to discard and the
                // situation can go straight back to typing, ready to be sent again.
                f.setarSituacaoNFeDigitacao(id);
                f.exibirLog(QStringLiteral("  NFSe não localizada, envie-a novamente..."));
            }
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            f.exibirLog(e.Message(), clRed);
            f.remarcarSelecaoNFe(selecao);
        }
    }
}

// ---- cancellation ---------------------------------------------------------------------------------

QString TControleNFSe::cancelarNFSeServico(qint64 id)
{
    // Number and series are read from the invoice table by id, so the method needs no selection or
    // grid row. It returns the raw answer: checking it and changing the invoice's situation are
    // left to the caller.
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT NUMERO_DOCUMENTO, SERIE FROM ERP_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    q.Open();
    f.exibirLog(QStringLiteral("Carregando dados Cancelamento..."));
    const QStringList campos = {
        QStringLiteral("NomeCidade=") + CodificaURL(cidade()),
        QStringLiteral("SerieRPS=") + CodificaURL(q.FieldByName(QStringLiteral("SERIE"))->AsString()),
        QStringLiteral("NumRPS=") + CodificaURL(q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()),
        QStringLiteral("IDIntegracao=") + QString::number(id), QStringLiteral("CNPJ=") + CodificaURL(cnpj()),
        QStringLiteral("Grupo=") + CodificaURL(f.Servico().grupo())};
    const QString resposta = f.Servico().Post(QStringLiteral("/DizadazAVODoz/nfse/cancela"), campos);
    f.exibirLog(QStringLiteral("Recebendo Retorno..."));
    return resposta;
}

// ---- e-mail -----------------------------------------------------------------------------------------

void TControleNFSe::verificaSelecaoReenviarEmailNFSe(TQuery *query)
{
    // The shared check receives the column names to read and the wording for its messages, so the
    // rules for resending are the same as for the other users of that function.
    edoc::verificaSelecaoEmail(query, {QStringLiteral("SITUACAO"), QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("NFSe(s)"),
                                 QStringLiteral("NFSes"), QStringLiteral("uma NFS-e")});
}

void TControleNFSe::gerenciaReenvioemailsNFSe(TQuery *query)
{
    // The check runs before the question, so the user is not asked to confirm a selection that
    // cannot be sent. The log is cleared only after a yes, which keeps the earlier messages if the
    // user declines.
    verificaSelecaoReenviarEmailNFSe(query);
    if (MessageDlg(QStringLiteral("Deseja reenviar o email da NFS-e?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    f.limparLog();
    gerenciaEnvioemailsNFSe(query);
}

void TControleNFSe::gerenciaEnvioemailsNFSe(TQuery *query)
{
    // The destructor enables the buttons again on any way out, including an abort thrown from
    // enviarEmailNFSe. The guard is created before the buttons are disabled, so there is no gap
    // between the two.
    struct Fim {
        TF_eDoc &f;
        ~Fim() { f.habilitaBotoesOperacao(true, false); }
    } fim{f};
    f.habilitaBotoesOperacao(false, false);
    for (query->First(); !query->Eof(); query->Next())
        enviarEmailNFSe(query->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                        query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt(),
                        query->FieldByName(QStringLiteral("NOME_DEST"))->AsString(),
                        query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                        query->FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsLargeInt());
}

void TControleNFSe::enviarEmailNFSe(const QString &, qint64 id, const QString &nome, const QString &numero,
                                    qint64 idEntidade)
{
    const QString assunto = QStringLiteral("Envio de Nota de Serviço Eletronica - ") + numero;
    const QString texto = QStringLiteral("Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: ")
        + numero;
    f.exibirLog(QStringLiteral("Configurando envio de email..."));
    f.exibirLog(QStringLiteral("Carregando parâmetros..."));
    TQuery Q_email;
    // DISTINCT keeps an address that is registered twice from receiving the same invoice twice.
    // Only entries of type 'FA' count; a recipient without one gets a red log line, and the loop
    // in gerenciaEnvioemailsNFSe moves on to the next invoice.
    Q_email.SQL.SetText(QStringLiteral(
        "SELECT DISTINCT EMAIL FROM ERP_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'FA'\n"
        " ORDER BY EMAIL"));
    Q_email.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(idEntidade);
    Q_email.Open();
    if (Q_email.IsEmpty()) {
        f.exibirLog(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome + QStringLiteral(", nota :")
                        + numero,
                    clRed);
        return;
    }
    try {
        // Sends one request per address. The try block encloses the whole loop, so a failure skips
        // the remaining addresses of this invoice, while the following invoices are still
        // processed.
        for (; !Q_email.Eof(); Q_email.Next()) {
            const QStringList linhas = {QStringLiteral("EmailTomador=") + Q_email.Fields[0]->AsString(),
                                        QStringLiteral("Handle=") + buscarHandleNFSe(id),
                                        QStringLiteral("CNPJ=") + cnpj(),
                                        QStringLiteral("NomeCidade=") + cidade(),
                                        QStringLiteral("EmailCCo="),
                                        QStringLiteral("EmailCC="),
                                        QStringLiteral("Assunto=") + assunto,
                                        QStringLiteral("Texto=") + texto};
            f.exibirLog(QStringLiteral("Enviando email..."));
            // The lines are joined first and encoded as a single text, unlike the other requests,
            // which encode value by value. The values in the list are therefore left plain;
            // encoding them there too would encode them twice.
            const QString retorno = f.Servico().PostTexto(QStringLiteral("/DizadazAVODoz/nfse/email"),
                                                          CodificaURL(linhas.join(QStringLiteral("\r\n"))));
            f.exibirLog(QStringLiteral("Recuperando retorno..."));
            f.Servico().validaException(retorno);
            // The "OK," prefix is removed from a copy for display, after validaException has
            // examined the untouched answer.
            f.exibirLog(QString(retorno).remove(QStringLiteral("OK,")) + QStringLiteral("! Nota: ") + numero
                            + QStringLiteral(" ! Destinatário :") + nome,
                        clGreen);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        f.habilitaBotoesOperacao(true, true);
        f.exibirLog(e.Message(), clRed);
    }
}

}  // namespace edoc
