// The DANFSE of the NFS-e tab. An authorised NFS-e (or one issued in contingency) is rendered by
// the service, as the DANFE is: printed on a printer the service knows, or handed back as a PDF
// that the console downloads into its temporary folder, merges and prints or opens. The others
// are shown by the console's own conference report of service invoices, one page per invoice,
// with the provider, the taker, the services, the withheld taxes and the ISS.
#include "U_NFSe.h"

#include "CodificaURL.h"
#include "U_ERP_Texto.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Preview.h"
#include "U_eDoc.h"
#include "U_eDocServico.h"

#include <QPainter>

namespace edoc {

namespace {

struct Botoes {
    TF_eDoc &f;
    explicit Botoes(TF_eDoc &form) : f(form) { f.habilitaBotoesOperacao(false, false); }
    ~Botoes() { f.habilitaBotoesOperacao(true, false); }
};

QString valor(double v) { return FormatFloat(QStringLiteral("#,0.00"), v); }

// The conference report of the service invoices of key list 5.
class RelatorioConferenciaNFSe : public TRelatorio {
public:
    explicit RelatorioConferenciaNFSe(QList<TConferenciaNFSe> notas) : m_notas(std::move(notas)) {}
    QString TituloRelatorio() const override { return QStringLiteral("DANFSE Documento para Conferência"); }
    int QuantidadePaginas() override { return int(m_notas.size()); }
    QPageLayout LayoutPagina(int) override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    }
    void DesenhaPagina(QPainter &p, int pagina) override
    {
        const TConferenciaNFSe &n = m_notas.at(pagina);
        QFont f = p.font();
        f.setPointSizeF(8);
        QFont negrito = f;
        negrito.setBold(true);
        negrito.setPointSizeF(11);
        const int x = 30, largura = 734;
        const auto caixa = [&](int y, int altura, const QString &titulo, const QString &texto) {
            p.drawRect(x, y, largura, altura);
            p.setFont(negrito);
            p.drawText(QRect(x + 5, y + 2, largura - 10, 16), titulo);
            p.setFont(f);
            p.drawText(QRect(x + 5, y + 18, largura - 10, altura - 20), Qt::TextWordWrap, texto);
        };
        p.setFont(negrito);
        p.drawRect(x, 30, largura, 60);
        p.drawText(QRect(x + 5, 35, 480, 50), Qt::TextWordWrap,
                   QStringLiteral("NOTA FISCAL DE SERVIÇOS ELETRÔNICA\nNº %1  Série %2").arg(n.numero, n.serie));
        p.drawText(QRect(x + 500, 35, 230, 50), Qt::AlignCenter, n.legenda.join(QLatin1Char('\n')));
        p.setFont(f);
        caixa(95, 105, QStringLiteral("PRESTADOR DE SERVIÇOS"), n.prestador.join(QLatin1Char('\n')));
        caixa(205, 70, QStringLiteral("TOMADOR DE SERVIÇOS"), n.tomador.join(QLatin1Char('\n')));
        caixa(280, 40, QStringLiteral("DOCUMENTO"),
              QStringLiteral("Emissão: %1   Chave: %2   Situação: %3").arg(n.emissao, n.chave, n.situacao));
        int y = 325;
        p.setFont(negrito);
        p.drawText(QRect(x, y, largura, 16), QStringLiteral("DISCRIMINAÇÃO DOS SERVIÇOS"));
        p.setFont(f);
        y += 18;
        for (const QString &item : n.servicos) {
            if (y > 900)
                break;
            p.drawText(QRect(x, y, largura, 14), item);
            y += 14;
        }
        caixa(920, 45, QStringLiteral("RETENÇÕES"),
              QStringLiteral("INSS: %1   IRRF: %2   CSLL: %3   PIS: %4   COFINS: %5")
                  .arg(n.inss, n.irrf, n.csll, n.pis, n.cofins));
        caixa(970, 95, QStringLiteral("VALOR TOTAL DA NOTA: ") + n.total,
              QStringLiteral("%1\nAlíquota ISS: %2   Valor do ISS: %3\nValor aproximado dos tributos: %4")
                  .arg(n.extenso, n.aliquotaIss, n.iss, n.aproximadoTributos));
    }

private:
    QList<TConferenciaNFSe> m_notas;
};

}  // namespace

QList<TConferenciaNFSe> TControleNFSe::LeConferenciaNFSe()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(R"SQL(
SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.DATA_EMISSAO, N.CHAVE_ACESSO, N.SITUACAO,
       ERP_NFE.DESCRICAO_SITUACAO(N.SITUACAO) AS DESCRICAO_SITUACAO,
       E.RAZAO_SOCIAL, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, E.CEP, E.UF, E.FONE, E.INSCRICAO_ESTADUAL,
       E.EMAIL_FINANCEIRO, E.CNPJ, E.INSCRICAO_MUNICIPAL, S.CODIGO_ATIVIDADE_SERVICO,
       N.NOME_DEST, N.DEST_DOCUMENTO, N.DEST_IE, N.DEST_LOGRADOURO, N.DEST_NUMERO, N.DEST_BAIRRO, N.DEST_CEP,
       N.DEST_MUNICIPIO, N.DEST_UF, N.DEST_FONE,
       NVL(N.VALOR_TOTAL, S.VALOR_TOTAL) AS VALOR_TOTAL, ERP.EXTENSO(NVL(N.VALOR_TOTAL, S.VALOR_TOTAL)) AS EXTENSO,
       T.NATUREZA, T.INSS, T.IRRF, T.CSLL, T.PIS, T.COFINS, T.ALIQUOTA_ISS, T.ISS
  FROM ERP_NFE.NOTA_FISCAL N
  LEFT JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN LATERAL (
       SELECT MIN(I.CODIGO_NATUREZA_OPERACAO) AS NATUREZA,
              SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.INSS, 0) / 100, 2)) AS INSS,
              SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.IRRF, 0) / 100, 2)) AS IRRF,
              SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.CSLL, 0) / 100, 2)) AS CSLL,
              SUM(ROUND(NVL(I.BASE_CALCULO_PIS, 0) * NVL(I.ALIQUOTA_PERCENTUAL_PIS, 0) / 100, 2)) AS PIS,
              SUM(ROUND(NVL(I.BASE_CALCULO_COFINS, 0) * NVL(I.ALIQUOTA_PERCENTUAL_COFINS, 0) / 100, 2)) AS COFINS,
              MAX(NVL(I.ISS, 0)) AS ALIQUOTA_ISS,
              SUM(ROUND(NVL(I.VALOR_TOTAL, 0) * NVL(I.ISS, 0) / 100, 2)) AS ISS
         FROM ERP_MAT.ITEM_NOTA_SERVICO I
        WHERE I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) T ON TRUE
 WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 5)
 ORDER BY N.NUMERO_DOCUMENTO)SQL"));
    q.Open();
    QList<TConferenciaNFSe> notas;
    const auto s = [&q](const char *campo) { return q.FieldByName(QString::fromLatin1(campo))->AsString().trimmed(); };
    const auto d = [&q](const char *campo) { return q.FieldByName(QString::fromLatin1(campo))->AsFloat(); };
    for (; !q.Eof(); q.Next()) {
        TConferenciaNFSe n;
        n.id = q.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        n.numero = s("NUMERO_DOCUMENTO");
        n.serie = s("SERIE");
        n.codigoSituacao = s("SITUACAO");
        n.situacao = s("DESCRICAO_SITUACAO");
        n.legenda = n.codigoSituacao == QLatin1String("C")
            ? QStringList{QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}
            : QStringList{QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")};
        n.emissao = FormatDateTime(QStringLiteral("dd/mm/yyyy"), q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
        n.chave = s("CHAVE_ACESSO");
        n.prestador = {s("RAZAO_SOCIAL"),
                       s("ENDERECO") + QStringLiteral(", ") + s("NUMERO") + QStringLiteral(" - ") + s("BAIRRO"),
                       s("CIDADE") + QStringLiteral(" - ") + s("UF") + QStringLiteral(" - ") + s("CEP"),
                       QStringLiteral("Telefone: ") + s("FONE"),
                       QStringLiteral("Inscr. Estadual/RG: ") + s("INSCRICAO_ESTADUAL"),
                       QStringLiteral("Email: ") + s("EMAIL_FINANCEIRO"),
                       QStringLiteral("CNPJ/CPF: ") + FormataCpfCnpj(s("CNPJ")),
                       QStringLiteral("Incrição Municipal: ") + s("INSCRICAO_MUNICIPAL"),
                       QStringLiteral("Código Atividade: ") + s("CODIGO_ATIVIDADE_SERVICO"),
                       QStringLiteral("Código: ") + s("NATUREZA")};
        n.tomador = {s("NOME_DEST") + QStringLiteral("   CNPJ/CPF: ") + FormataCpfCnpj(s("DEST_DOCUMENTO"))
                         + QStringLiteral("   Inscr. Estadual: ") + s("DEST_IE"),
                     s("DEST_LOGRADOURO") + QStringLiteral(", ") + s("DEST_NUMERO") + QStringLiteral(" - ") + s("DEST_BAIRRO")
                         + QStringLiteral(" - ") + s("DEST_CEP"),
                     s("DEST_MUNICIPIO") + QStringLiteral(" - ") + s("DEST_UF") + QStringLiteral("   Telefone: ") + s("DEST_FONE")};
        const double total = d("VALOR_TOTAL");
        n.total = valor(total);
        n.extenso = s("EXTENSO");
        n.inss = valor(d("INSS"));
        n.irrf = valor(d("IRRF"));
        n.csll = valor(d("CSLL"));
        n.pis = valor(d("PIS"));
        n.cofins = valor(d("COFINS"));
        n.aliquotaIss = FormatFloat(QStringLiteral("0.##"), d("ALIQUOTA_ISS")) + QStringLiteral("%");
        n.iss = valor(d("ISS"));
        n.aproximadoTributos = valor(total / 100 * 17.59) + QStringLiteral(" (17,59%) Fonte IBPT");
        TQuery itens;
        itens.SQL.SetText(QStringLiteral(R"SQL(
SELECT I.DESCRICAO, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, I.ISS
  FROM ERP_MAT.ITEM_NOTA_SERVICO I
 WHERE I.SEQUENCIAL_NOTA_SAIDA = (SELECT S.SEQUENCIAL_NOTA_SAIDA FROM ERP_MAT.NOTA_SAIDA S WHERE S.ID_NOTA_FISCAL = :ID)
 ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO)SQL"));
        itens.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(n.id);
        itens.Open();
        for (; !itens.Eof(); itens.Next())
            n.servicos << QStringLiteral("%1   Qtde: %2   Unitário: %3   Total: %4   ISS: %5%")
                              .arg(itens.Fields[0]->AsString(), FormatFloat(QStringLiteral("#,0.###"), itens.Fields[1]->AsFloat()),
                                   valor(itens.Fields[2]->AsFloat()), valor(itens.Fields[3]->AsFloat()),
                                   FormatFloat(QStringLiteral("0.##"), itens.Fields[4]->AsFloat()));
        notas << n;
    }
    return notas;
}

QString TControleNFSe::enderecoImpressaoNFSe(TDataSet *selecao, bool pdf) const
{
    const auto campo = [selecao](const char *nome) {
        return CodificaURL(selecao->FieldByName(QString::fromLatin1(nome))->AsString().trimmed());
    };
    QString endereco = QStringLiteral("/DizadazAVODoz/nfse/imprime?NomeCidade=") + CodificaURL(cidade())
        + QStringLiteral("&NumRPS=") + campo("NUMERO_DOCUMENTO") + QStringLiteral("&SerieRPS=") + campo("SERIE")
        + QStringLiteral("&ChaveNota=") + campo("CHAVE_ACESSO");
    if (pdf)
        return endereco + QStringLiteral("&url=1");
    return endereco + QStringLiteral("&Impressora=") + CodificaURL(f.retornaImpressoraEdoc())
        + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0");
}

QString TControleNFSe::baixaPdfNFSe(TDataSet *selecao)
{
    // The file is named after the invoice's number, kept to its digits and letters.
    QString numero;
    try {
        numero = NomeArquivoDocumento(selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(), QStringLiteral("NFS-e"));
    } catch (const Exception &) {
        throw Exception(QStringLiteral("NFS-e sem número de documento."));
    }
    const QString resposta = f.Servico().Get(enderecoImpressaoNFSe(selecao, true));
    f.Servico().validaException(resposta);
    const QString arquivo = f.GetNomeDiretorioTemp() + numero + QStringLiteral(".pdf");
    BaixaPdfServico(f.ServerURL, resposta, arquivo);
    return arquivo;
}

bool TControleNFSe::imprimeConferenciaNFSe()
{
    RelatorioConferenciaNFSe relatorio(LeConferenciaNFSe());
    if (relatorio.QuantidadePaginas() == 0)
        return false;
    Botoes botoes(f);
    const QString arquivo = f.GetNomeDiretorioTemp() + QStringLiteral("DanfseCancelado")
        + FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), Now()) + QStringLiteral(".pdf");
    erp::relatorio::GravaPDF(relatorio, arquivo);
    ImprimeArquivo(arquivo);
    return true;
}

void TControleNFSe::previewNFSe()
{
    LimpaClausulaIn(5);
    TQuery *selecao = nullptr;
    {
        Botoes botoes(f);
        try {
            selecao = selecionarNFSe();
            if (selecao->IsEmpty()) {
                MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, {mbOK});
                return;
            }
            f.setarModoUnidadeTributada();
            QStringList arquivos;
            f.exibirLog(QStringLiteral("Buscando documentos eletrônicos..."));
            for (selecao->First(); !selecao->Eof(); selecao->Next()) {
                if (selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A")
                    || selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1) {
                    f.exibirLog(QStringLiteral("Realizando download da NFS-e ")
                                + selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() + QStringLiteral(" ..."));
                    arquivos << baixaPdfNFSe(selecao);
                } else {
                    InsereClausulaIn(5, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
                }
            }
            if (!arquivos.isEmpty()) {
                f.exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."));
                AbreArquivo(MesclaPDFs(arquivos, QStringLiteral("Danfe") + FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), Now())
                                                     + QStringLiteral(".pdf")));
            }
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            f.exibirLog(e.Message(), clRed);
            return;
        }
    }
    const QList<TConferenciaNFSe> notas = LeConferenciaNFSe();
    if (notas.isEmpty())
        return;
    // The company's stamp switch decides whether a cancelled invoice may be looked at.
    selecao->Last();
    if (selecao->FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 0
        && notas.constFirst().codigoSituacao == QLatin1String("C")) {
        MessageDlg(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"), mtWarning, {mbOK});
        Abort();
    }
    Botoes botoes(f);
    RelatorioConferenciaNFSe relatorio(notas);
    auto *preview = CreateForm<TF_Preview>(&f);
    preview->Execute(&relatorio);
    preview->Free();
}

}  // namespace edoc
