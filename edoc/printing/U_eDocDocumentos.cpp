// Documents the console prints from document models.
#include "U_eDocDocumentos.h"

#include "Dialogs.h"
#include "StdCtrls.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ImprimeDocumento.h"
#include "U_BoletoWebApi.h"
#include "U_GeracaoBoleto.h"
#include "U_eDocBoletos.h"
#include "U_ERP_Consultas.h"
#include "ComCtrls.h"
#include "TDatabase.h"
#include "U_eDoc.h"
#include "U_CTeTransmissao.h"
#include "U_eDocImpressaoDocumentos.h"
#include "U_eDocDuplicata.h"
#include "U_Preview.h"
#include "U_eDocComprovantes.h"
#include "U_eDocVoucher.h"

#include <QStringList>

namespace edoc {

namespace {
// Null until DefineImpressaoDuplicatas stores a function here. btnDocumentosClick tests it before
// calling and shows an error message when it is still null.
ImprimeDuplicatasLeiaute g_duplicatasLeiaute = nullptr;
}  // namespace

void DefineImpressaoDuplicatas(ImprimeDuplicatasLeiaute imprime) { g_duplicatasLeiaute = imprime; }

// Reads the document model configured for the current row's company, turns the selected invoices
// into a list of loads and hands both to the document form. Key list 1 has to be emptied before
// gravaSelecaoRomaneio, because the load query below takes everything found under that key.
void TDocumentosConsole::btnTermoCompromissoClick(TObject *)
{
    TF_eDoc &f = m_console;
    TQuery *atual = f.queryAtual();
    TQuery parametro;
    parametro.SQL.SetText(QStringLiteral(
        "SELECT ID_DOCUMENTO_TERMO_COMPROMISSO FROM ERP_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    // Company 0 stands in when there is no query, it is closed or it is empty, so the field is
    // read only when there is a row to read.
    parametro.ParamByName(QStringLiteral("EMPRESA"))
        ->SetAsLargeInt(atual && atual->Active() && !atual->IsEmpty()
                            ? atual->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()
                            : 0);
    parametro.Open();
    // A missing parameter row and an id of zero or less both end in the same warning.
    const qint64 modelo =
        parametro.IsEmpty() ? 0 : parametro.FieldByName(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO"))->AsLargeInt();
    if (modelo <= 0) {
        MessageDlg(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                                  "Comerciais aba Faturamento. Verifique!"),
                   mtWarning, {mbOK});
        Abort();
    }
    LimpaClausulaIn(1);
    f.gravaSelecaoRomaneio();
    TQuery romaneios;
    // Several invoices can share a load: three invoices on loads 10, 10 and 12 give just 10 and
    // 12. Invoices without a load are dropped here.
    romaneios.SQL.SetText(QStringLiteral(
        "SELECT DISTINCT S.SEQUENCIAL_ROMANEIO FROM ERP_MAT.NOTA_SAIDA S\n"
        " WHERE S.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND S.SEQUENCIAL_ROMANEIO IS NOT NULL ORDER BY 1"));
    romaneios.Open();
    QStringList lista;
    for (; !romaneios.Eof(); romaneios.Next())
        lista << romaneios.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
    // With no load among the invoices the method ends silently, before the form is created.
    if (lista.isEmpty())
        return;
    auto *documento = CreateForm<TF_ImprimeDocumento>(Application);
    // Frees the form on the way out, also when ImprimeDocumentoSemTela throws.
    struct Libera {
        TF_ImprimeDocumento *d;
        ~Libera() { d->Free(); }
    } libera{documento};
    // The loads travel as one parameter value, one per line: loads 10 and 12 become "10\r\n12".
    documento->ImprimeDocumentoSemTela(modelo, {{QStringLiteral("SEQUENCIAL_ROMANEIO"), lista.join(QStringLiteral("\r\n"))}},
                                       documento->B_Visualiza);
}

// Walks the whole selection and collects the refused numbers instead of stopping at the first, so
// one message names them together. Either failure ends in Abort, which also ends the caller's run
// unless it catches the exception. The selection is left at its end, so a caller that reads it
// again must go back to First.
void TDocumentosConsole::verificaSelecaoAutorizada(TQuery *selecao)
{
    QStringList recusadas;
    int linhas = 0;
    for (selecao->First(); !selecao->Eof(); selecao->Next(), ++linhas) {
        const QString s = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        const int forma = selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger();
        // Situation A passes with whatever emission form; D and P pass only when the form is not
        // 1. So D with form 1 is refused, while P with form 5 is accepted.
        if (!(s == QLatin1String("A") || ((s == QLatin1String("D") || s == QLatin1String("P")) && forma != 1)))
            recusadas << selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
    }
    if (!recusadas.isEmpty()) {
        MessageDlg(QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) ") + recusadas.join(QLatin1Char(','))
                       + QStringLiteral(" pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou "
                                        "Emitidas em Contingência! "),
                   mtWarning, {mbOK});
        Abort();
    }
    // An empty selection has no refused numbers either, so it gets past the test above and is
    // caught by the row count.
    if (linhas == 0) {
        MessageDlg(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), mtWarning, {mbOK});
        Abort();
    }
}

// Counts the titles without a settlement date linked to the invoices of key list 9, which the
// caller must have filled. One open title is enough for false; a count of zero gives true, also
// when no title is linked at all.
bool TDocumentosConsole::verificaTitulosBaixados()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT COUNT(*) AS QTD FROM ERP_FIN.TITULO_RECEBER T\n"
        "  JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE R.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 9) AND T.DATA_BAIXA IS NULL"));
    q.Open();
    return q.FieldByName(QStringLiteral("QTD"))->AsInteger() == 0;
}

void TDocumentosConsole::btnDocumentosClick(TObject *)
{
    TF_eDoc &f = m_console;
    // The CT-e, trip and MDF-e tabs print the freight documents; every other tab (NF-e, load
    // list, cattle purchase order, NFS-e) the financial documents of its selected invoices.
    const bool cte = f.abaCTeAtiva() || f.abaMDFeAtiva();
    TBoletosConsole boletos(f);
    const QString tipo = boletos.retornaTipoRemessa();
    // Tested before the tab, so a type served by the web API ends here on the freight tabs too.
    if (erp::boleto::UsaBoletoWebApi(tipo)) {
        boletos.gerarBoletosPlugBoleto();
        return;
    }
    if (tipo != QLatin1String("BM"))
        return;
    if (cte) {
        documentosCTe();
        return;
    }
    // The buttons of the panel in use: the print panel's in the country that prints its invoices.
    const bool painelImpressao = RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
    // Restores the panel and empties the working key lists on every exit, including the aborts
    // further down. It keeps its own copy of the panel flag, so the panel enabled again is the one
    // disabled below.
    struct Botoes {
        TF_eDoc &f;
        bool painelImpressao;
        ~Botoes()
        {
            if (painelImpressao)
                f.habilitaControlesImpressao(true, false);
            else
                f.habilitaBotoesOperacao(true, false);
            for (int c : {7, 8, 9})
                LimpaClausulaIn(c);
        }
    } botoes{f, painelImpressao};
    if (painelImpressao)
        f.habilitaControlesImpressao(false, false);
    else
        f.habilitaBotoesOperacao(false, false);

    TQuery *selecao = f.selecionarNFe();
    // Leftovers from an earlier run would otherwise join the query below.
    LimpaClausulaIn(7);
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        InsereClausulaIn(7, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
    TQuery docs;
    // The collection kind of the order wins over the one on the invoice, which is used when there
    // is no order or the order has none. The outer joins keep invoices without either; those come
    // out as 'N'.
    docs.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#8339*/ NS.CODIGO_EMPRESA, NS.SEQUENCIAL_NOTA_SAIDA,\n"
        "       CASE WHEN EC.TIPO = 'CA' THEN 'S' ELSE 'N' END AS DUPLICATA\n"
        "  FROM ERP_MAT.NOTA_SAIDA NS\n"
        "  LEFT JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN ERP_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, NS.ID_ESPECIE_COBRANCA)\n"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 7)\n"
        " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC"));
    docs.Open();
    LimpaClausulaIn(8);
    LimpaClausulaIn(9);
    bool duplicatas = false, boletosPedidos = false;
    for (; !docs.Eof(); docs.Next()) {
        const bool duplicata = docs.FieldByName(QStringLiteral("DUPLICATA"))->AsString() == QLatin1String("S");
        // Splits the invoices by kind: 8 for trade bills, 9 for the rest. The value stored is
        // SEQUENCIAL_NOTA_SAIDA, not the ID_NOTA_FISCAL of list 7, because verificaTitulosBaixados
        // compares list 9 with that column.
        InsereClausulaIn(duplicata ? 8 : 9, docs.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
        (duplicata ? duplicatas : boletosPedidos) = true;
    }
    if (duplicatas) {
        // Upper case serves only the comparison; the layout function receives the configured text
        // trimmed but in its own case. An empty setting prints no trade bills and the run goes on.
        const QString layout = RetornaConfiguracao(QStringLiteral("imprime_duplicata")).toString().trimmed().toUpper();
        if (layout == QLatin1String("PADRAO")) {
            TRelatorioDuplicata ppRpDuplicata;
            if (ppRpDuplicata.QuantidadeDuplicatas() > 0)
                mostra(ppRpDuplicata);
        } else if (layout == QLatin1String("EX_EDOC_IMPRESSAO_DUPLICATA_DOLVEMAR")
                   || layout == QLatin1String("EX_EDOC_IMPRESSAO_DUPLICATA_VALDRINO")
                   || layout == QLatin1String("EX_IMPRESSAO_DUPLICATA_DOLVEMAR")) {
            // The trade-bill layouts print through the invoiced-notes panel of the billing library.
            if (g_duplicatasLeiaute)
                g_duplicatasLeiaute(RetornaConfiguracao(QStringLiteral("imprime_duplicata")).toString().trimmed());
            else
                MessageDlg(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), mtError, {mbOK});
        } else if (!layout.isEmpty()) {
            MessageDlg(QStringLiteral("Layout de Duplicata (") + layout
                           + QStringLiteral(") não homologado para o eDoc! Verifique os parametros de configuração do sistema."),
                       mtWarning, {mbOK});
            // Unlike the missing layout function above, an unknown layout stops the whole run.
            Abort();
        }
    }
    // A refused invoice ends the run here, before the boletos, the vouchers and the stub list.
    verificaSelecaoAutorizada(f.selecionarNFe());
    if (boletosPedidos) {
        if (verificaTitulosBaixados()) {
            MessageDlg(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no "
                                      "programa de Títulos a Receber."),
                       mtWarning, {mbOK});
        } else if (boletos.verificaHomologacaoBoletos()) {
            erp::boleto::TGeracaoBoleto geracao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
            geracao.EnviaBoletoApenasSeNaoExistir = 0;
            erp::boleto::TResultadoGeracao resultado;
            // A failed generation is only reported, with the generic text when the result carries
            // no report; the vouchers still follow.
            if (!geracao.GerenciarGeracaoBoleto(erp::boleto::TOperacaoBoleto::opVisualizar, true, false, &resultado))
                MessageDlg(resultado.Relatorio().isEmpty() ? QStringLiteral("Falha na geração dos Boletos!")
                                                           : resultado.Relatorio(),
                           mtWarning, {mbOK});
        }
    }
    // The return-credit vouchers of every selected invoice (not only of the last one).
    f.selecionarNFe();
    {
        TRelatorioVoucher ppVoucher;
        if (ppVoucher.TemVoucher())
            mostra(ppVoucher);
    }
    for (int c : {7, 8, 9})
        LimpaClausulaIn(c);
    // The clients' pending stubs; this list never stops the run.
    try {
        TRelatorioCanhotos ppRelatorio(TRelatorioCanhotos::Origem::Pendentes);
        if (ppRelatorio.QuantidadeCanhotos() > 0)
            mostra(ppRelatorio);
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        // An abort inside the stub list is dropped silently, while other errors of type Exception
        // go to the console log.
        f.exibirLog(e.Message(), clRed);
    }
}

// Shows a report in a preview form that is freed on return, also after an exception. The report
// stays with the caller and must live until Execute returns.
void TDocumentosConsole::mostra(TRelatorio &relatorio)
{
    auto *preview = CreateForm<TF_Preview>(&m_console);
    struct Libera {
        TF_Preview *p;
        ~Libera() { p->Free(); }
    } libera{preview};
    preview->Execute(&relatorio);
}

// Puts the selected CT-e ids in key list 16, then opens the freight document form modally. The
// button guard is declared first and therefore destroyed last, after the form has been freed.
void TDocumentosConsole::documentosCTe()
{
    TF_eDoc &f = m_console;
    struct Botoes {
        TF_eDoc &f;
        ~Botoes() { f.habilitaBotoesOperacao(true, false); }
    } botoes{f};
    f.habilitaBotoesOperacao(false, false);
    LimpaClausulaIn(16);
    try {
        TQuery *selecao = TControleCTe::De(f).selecionarCTe();
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            InsereClausulaIn(16, selecao->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt());
    } catch (const EAbort &) {
        // An abort during the selection must leave the method, so that the form does not open.
        throw;
    } catch (const Exception &) {
    }
    F_eDocImpressaoDocumentos = CreateForm<TF_eDocImpressaoDocumentos>(nullptr, &f);
    struct Libera {
        ~Libera()
        {
            // The form is reached through its global pointer, so Free is skipped if that is
            // already null.
            if (F_eDocImpressaoDocumentos)
                F_eDocImpressaoDocumentos->Free();
        }
    } libera;
    F_eDocImpressaoDocumentos->ShowModal();
    // Runs once the form closes, whatever its modal result, and before the guard frees it.
    TControleCTe::De(f).geraNotaEntradaCartaFrete();
}

}  // namespace edoc
