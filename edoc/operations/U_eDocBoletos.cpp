// Boletos from the document console: the road by remittance type, the boleto generation of the
// boleto area ("BM") and the boleto web API ("PM"/"PA").
#include "U_eDocBoletos.h"

#include "ComCtrls.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_BoletoWebApi.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Validacoes.h"
#include "U_eDoc.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

namespace edoc {

namespace {

// Clears the listed keys when the road ends, whatever happened.
struct LimpaChaves {
    QList<int> chaves;
    ~LimpaChaves()
    {
        for (int c : chaves) {
            try {
                LimpaClausulaIn(c);
            } catch (...) {
            }
        }
    }
};

// The open titles of collection species "CO" of the outgoing invoices in key list 9, or of the
// titles in key list 10, in invoice and title order.
const char *const kTitulosBoleto = R"SQL(
SELECT /*PRG#8339*/ DISTINCT T.SEQUENCIAL_TITULO_RECEBER, NS.NOTA_SAIDA,
       COALESCE(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) AS SEQ_CONTA_CORRENTE_DEFAULT
  FROM ERP_FIN.TITULO_RECEBER T
  JOIN ERP_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'
  LEFT JOIN ERP_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
  LEFT JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN ERP_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NVL(R.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_NOTA_SAIDA)
 WHERE T.DATA_BAIXA IS NULL
/*CRITERIO-00(I)*/
   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 10)
/*CRITERIO-00(F)*/
/*CRITERIO-01(I)*/
   AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 9)
/*CRITERIO-01(F)*/
 ORDER BY NS.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER
)SQL";

}  // namespace

QList<qint64> TBoletosConsole::titulosDaAba()
{
    TF_eDoc &f = m_console;
    QString criterio;
    TTabSheet *aba = f.PageControl1->ActivePage();
    if (aba == f.TabSheetRomaneio) {
        // The load lists of the grid (key 13) and the outgoing invoices of them and of their
        // child load lists (key 9).
        LimpaClausulaIn(13);
        TQuery *q = f.Q_Romaneio;
        QList<qint64> romaneios;
        if (q->Active())
            for (q->First(); !q->Eof(); q->Next()) {
                const qint64 r = q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
                if (r > 0 && !romaneios.contains(r)) {
                    romaneios << r;
                    InsereClausulaIn(13, r);
                }
            }
        LimpaClausulaIn(9);
        TQuery notas;
        notas.SQL.SetText(QStringLiteral(
            "SELECT /*PRG#8339*/ N.SEQUENCIAL_NOTA_SAIDA FROM ERP_MAT.NOTA_SAIDA N\n"
            "  JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
            " WHERE N.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 13)\n"
            "    OR R.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 13)"));
        notas.Open();
        for (; !notas.Eof(); notas.Next())
            InsereClausulaIn(9, notas.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
        criterio = QStringLiteral("CRITERIO-01");
    } else if (aba == f.TabSheetNFe) {
        LimpaClausulaIn(10);
        if (f.Q_NFe->Active() && !f.Q_NFe->IsEmpty()) {
            TQuery titulos;
            titulos.SQL.SetText(QStringLiteral(
                "SELECT /*PRG#8339*/ DISTINCT R.SEQUENCIAL_TITULO_RECEBER FROM ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                "  JOIN ERP_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
                " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
            titulos.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
                ->SetAsLargeInt(f.Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
            titulos.Open();
            for (; !titulos.Eof(); titulos.Next())
                InsereClausulaIn(10, titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt());
        }
        criterio = QStringLiteral("CRITERIO-00");
    } else {
        return {};
    }
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kTitulosBoleto));
    HabilitaCriteriosSQL(&q, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false);
    HabilitaCriteriosSQL(&q, {criterio}, true);
    q.Open();
    QList<qint64> titulos;
    for (; !q.Eof(); q.Next()) {
        const qint64 t = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt();
        if (!titulos.contains(t))
            titulos << t;
    }
    return titulos;
}

QString TBoletosConsole::retornaTipoRemessa()
{
    LimpaChaves limpa{{9, 10, 13}};
    const QList<qint64> titulos = titulosDaAba();
    if (titulos.isEmpty())
        return QStringLiteral("BM");
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#8339*/ CC.TIPO_REMESSA FROM ERP_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN ERP_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN ERP_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = COALESCE(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE,\n"
        "                                              B.SEQUENCIAL_CONTA_CORRENTE)\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulos.first());
    q.Open();
    const QString tipo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO_REMESSA"))->AsString().trimmed();
    return tipo.isEmpty() ? QStringLiteral("BM") : tipo;
}

void TBoletosConsole::gerenciaBoletos(TQuery *selecao)
{
    selecao->Close();
    selecao->Open();
    const QString tipo = retornaTipoRemessa();
    if (tipo == QLatin1String("BM")) {
        bool temLinha = false;
        if (!selecao->IsEmpty()) {
            TQuery q;
            q.SQL.SetText(QStringLiteral(
                "SELECT /*PRG#8339*/ COUNT(*) AS QTD FROM ERP_FIN.TITULO_RECEBER T\n"
                "  JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                "  JOIN ERP_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
                " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND T.LINHA_DIGITAVEL_BOLETO IS NOT NULL"));
            q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
                ->SetAsLargeInt(selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
            q.Open();
            temLinha = q.FieldByName(QStringLiteral("QTD"))->AsInteger() > 0;
        }
        gerarBoletosManual(selecao, temLinha ? erp::boleto::TOperacaoBoleto::opReenviar
                                             : erp::boleto::TOperacaoBoleto::opEnviar);
    } else if (erp::boleto::UsaBoletoWebApi(tipo)) {
        gerarBoletosPlugBoleto();
    }
}

void TBoletosConsole::gerarBoletosManual(TQuery *selecao, erp::boleto::TOperacaoBoleto operacao)
{
    TF_eDoc &f = m_console;
    LimpaChaves limpa{{7, 9}};
    try {
        // Read first: the remittance type's lookup uses key lists 9, 10 and 13 of its own.
        const QString tipoRemessa = retornaTipoRemessa();
        LimpaClausulaIn(7);
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            if (selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString().startsWith(QLatin1Char('A')))
                InsereClausulaIn(7, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());

        // Q_Documentos_Financeiros: the invoices of key 7, newest first; "S" marks a trade bill.
        TQuery docs;
        docs.SQL.SetText(QStringLiteral(
            "SELECT /*PRG#8339*/ NS.CODIGO_EMPRESA, NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO,\n"
            "       CASE WHEN EC.TIPO = 'CA' THEN 'S' ELSE 'N' END AS DUPLICATA\n"
            "  FROM ERP_MAT.NOTA_SAIDA NS\n"
            "  LEFT JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
            "  LEFT JOIN ERP_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, NS.ID_ESPECIE_COBRANCA)\n"
            " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 7)\n"
            " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC"));
        docs.Open();
        LimpaClausulaIn(9);
        bool encontrou = false;
        for (docs.First(); !docs.Eof(); docs.Next())
            if (docs.FieldByName(QStringLiteral("DUPLICATA"))->AsString() != QLatin1String("S")) {
                InsereClausulaIn(9, docs.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
                encontrou = true;
            }
        if (!encontrou || tipoRemessa != QLatin1String("BM"))
            return;
        docs.First();
        erp::boleto::TGeracaoBoleto geracao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
        geracao.EnviaBoletoApenasSeNaoExistir = 1;
        f.exibirLog(QString());
        if (!verificaHomologacaoBoletos())
            return;
        f.exibirLog(QStringLiteral("Iniciando geração e envio dos Boletos..."));
        erp::boleto::TResultadoGeracao resultado;
        const bool ok = geracao.GerenciarGeracaoBoleto(operacao, true, false, &resultado);
        // A title without boleto does not stop the others: each one is named in the log.
        for (const erp::boleto::TResultadoTitulo &t : resultado.Titulos)
            if (!t.Gerado && !t.Reutilizado)
                f.exibirLog(QStringLiteral("Título %1: %2").arg(t.Titulo).arg(t.Erro), clRed);
        if (resultado.Interrompida)
            f.exibirLog(resultado.ErroNossoNumero, clRed);
        if (ok)
            f.exibirLog(QStringLiteral("Geração dos Boletos Concluída..."), clGreen);
        else
            f.exibirLog(QStringLiteral("Falha no Envio dos Boletos!"), clRed);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        f.exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

bool TBoletosConsole::verificaHomologacaoBoletos()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#8339*/ T.ID_ESPECIE_COBRANCA,\n"
        "       COALESCE(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) AS CONTA_CORRENTE,\n"
        "       CC.NUMERO_CONTA || '-' || CC.DIGITO AS CONTA, T.SUPPLIER_CODIGO_AUTORIZACAO\n"
        "  FROM ERP_FIN.TITULO_RECEBER T\n"
        "  JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN ERP_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN ERP_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN ERP_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = COALESCE(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE,\n"
        "                                              B.SEQUENCIAL_CONTA_CORRENTE)\n"
        " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 7)\n"
        " GROUP BY T.ID_ESPECIE_COBRANCA, 2, 3, T.SUPPLIER_CODIGO_AUTORIZACAO\n"
        " ORDER BY 1, 2"));
    q.Open();
    bool resultado = false;
    for (; !q.Eof(); q.Next()) {
        if (!q.FieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO"))->AsString().trimmed().isEmpty()) {
            resultado = true;
            continue;
        }
        // A title without any account is refused by the generation itself, which names it and
        // goes on with the others; it must not hold back the boletos of the other titles.
        if (q.FieldByName(QStringLiteral("CONTA_CORRENTE"))->IsNull())
            continue;
        resultado = BoletoHomologado(q.FieldByName(QStringLiteral("CONTA"))->AsString(), true,
                                     q.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsLargeInt(),
                                     q.FieldByName(QStringLiteral("CONTA_CORRENTE"))->AsLargeInt());
        if (!resultado)
            return false;
    }
    return resultado;
}

void TBoletosConsole::gerarBoletosPlugBoleto()
{
    TF_eDoc &f = m_console;
    LimpaChaves limpa{{9, 10, 12, 13}};
    const QList<qint64> titulos = titulosDaAba();
    if (titulos.isEmpty())
        return;
    f.exibirLog(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."));
    // Every title is registered by itself: the web API draws the bank number of a title that has
    // none, and a refused title is reported while the next ones still go.
    QList<qint64> registrados;
    for (qint64 titulo : titulos) {
        TQuery numero;
        numero.SQL.SetText(QStringLiteral("SELECT /*PRG#8339*/ NUMERO_TITULO, NUMERO_TITULO_BANCO FROM ERP_FIN.TITULO_RECEBER "
                                          "WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
        numero.ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
        try {
            erp::boleto::BoletoWebApi().Registra(titulo);
            numero.Open();
            registrados << titulo;
            f.exibirLog(QStringLiteral("Boleto com o título nosso número %1 foi incluído.")
                            .arg(numero.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"))->AsString().trimmed()),
                        clGreen);
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            numero.Close();
            numero.Open();
            f.exibirLog(QStringLiteral("Boleto do título %1 não foi incluído: %2")
                            .arg(numero.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString().trimmed(),
                                 QString::fromUtf8(e.what())),
                        clRed);
        }
    }
    if (registrados.isEmpty())
        return;
    // The PDF of every registered boleto, printed as one file.
    LimpaClausulaIn(12);
    QStringList arquivos;
    try {
        const QString pasta = DiretorioTemporario();
        const QString carimbo = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmsszzz"));
        for (qint64 titulo : registrados) {
            InsereClausulaIn(12, titulo);
            const QByteArray pdf = erp::boleto::BoletoWebApi().Pdf(titulo);
            const QString nome = pasta + QStringLiteral("pb_%1_%2.pdf").arg(carimbo).arg(titulo);
            QFile arquivo(nome);
            if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(pdf) != pdf.size())
                throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(nome));
            arquivo.close();
            arquivos << nome;
        }
        const QString mesclado = MesclaPDFs(arquivos, QStringLiteral("BRUMALISPlugBoleto%1.pdf").arg(carimbo));
        for (const QString &a : arquivos)
            QFile::remove(a);
        arquivos.clear();
        if (!ImprimeArquivo(mesclado))
            throw Exception(QStringLiteral("A impressão de %1 não foi aceita.").arg(mesclado));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        for (const QString &a : arquivos)
            QFile::remove(a);
        f.exibirLog(QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos."), clRed);
        f.exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

}  // namespace edoc
