// "Desfazer Faturamento" on the load-list tab: the billing of the selected invoices still in
// typing is undone so that the load list can be changed and billed again. Per selected invoice,
// in one transaction: the stock reclassification of the load list is withdrawn at the webhook
// integration, then the database undoes the order's billing and the retained ICMS-ST the invoice
// used returns to its incoming items. A webhook failure leaves that invoice billed; a failure
// of any step undoes the whole step of that invoice (the invoices before it stay undone).
#include "U_eDoc.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Rotinas.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CTeTransmissao.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Validacoes.h"
#include "Webhooks_API_Reclassificacao.h"

#include <QSet>

namespace {

TDatabase *banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

// The field's value, or `padrao` when the query lacks the column.
QVariant campo(TQuery *q, const char *nome, const QVariant &padrao = {})
{
    TField *f = q->FindField(QString::fromLatin1(nome));
    return f ? f->Value() : padrao;
}

}  // namespace

void TF_eDoc::verificaSelecaoFaturamento(TQuery *query)
{
    int quantidade = 0;
    bool bloqueia = false;
    for (query->First(); !query->Eof(); query->Next()) {
        ++quantidade;
        if (campo(query, "SITUACAO").toString() == QLatin1String("D"))
            continue;
        // Exceptions: a re-invoiced order, a CT-e of a third party, a re-delivery.
        bool excecao = false;
        try {
            const QVariant nota = campo(query, "ID_NOTA_FISCAL");
            if (!nota.isNull()) {
                const QVariant refaturado = RetornaCampo(QStringLiteral("ERP_MAT.NOTA_SAIDA"),
                                                         QStringLiteral("SEQUENCIAL_PEDIDO_FATURADO"),
                                                         QStringLiteral("ID_NOTA_FISCAL"), nota.toString());
                excecao = refaturado.toDouble() > 0;
            }
        } catch (const Exception &) {
            excecao = false;
        }
        const QVariant reentrega = campo(query, "REENTREGA");
        excecao = excecao || campo(query, "CTE_IMPORTADO_TERCEIRO").toInt() == 1 || reentrega.toString() == QLatin1String("Sim")
            || (reentrega.typeId() != QMetaType::QString && reentrega.toInt() == 1);
        if (!excecao)
            bloqueia = true;
    }
    const bool mdfe = abaMDFeAtiva(), cte = abaCTeAtiva();
    if (quantidade == 0) {
        MessageDlg(mdfe ? QStringLiteral("Selecione um MDFe para processeguir!")
                   : cte ? QStringLiteral("Selecione um CTe para prosseguir!")
                         : QStringLiteral("Selecione uma nota para prosseguir!"),
                   mtWarning, {mbOK});
        Abort();
    }
    if (bloqueia) {
        MessageDlg(mdfe ? QStringLiteral("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
                   : cte ? QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
                         : QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"),
                   mtWarning, {mbOK});
        Abort();
    }
}

bool TF_eDoc::romaneioPossuiContaCorrente(qint64 romaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT 1 FROM ERP_VEN.PEDIDO P\n"
        "  JOIN ERP_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN ERP_VEN.CONTA_CORRENTE_PRODUTO C ON C.SEQ_CONTA_CORRENTE = I.SEQ_CONTA_CORRENTE_ENTRADA\n"
        "  JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = C.CODIGO_PRODUTO\n"
        "  JOIN ERP_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        "  JOIN ERP_FIS.TIPO_ITEM_EFD E ON E.CODIGO_TIPO_ITEM_EFD = M.CODIGO_TIPO_ITEM_EFD\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
        " LIMIT 1"));
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(romaneio);
    q.Open();
    return !q.IsEmpty();
}

void TF_eDoc::enviarReclassificacaoWebhook(const QString &AId_Reclassificacao, const QString &AOperacao)
{
    try {
        if (!romaneioPossuiContaCorrente(qint64(ConverteValor(AId_Reclassificacao, 0)))
            || !RecursoIntegracaoConfigurado(TReclassificacao::NomeApi, TReclassificacao::NomeRecurso))
            return;
        TReclassificacao reclassificacao;
        const QString resultado =
            reclassificacao.Post_Reclassificacao(AId_Reclassificacao, AOperacao, QStringLiteral("FAT"), QStringLiteral("N"));
        if (resultado != QLatin1String("OK"))
            throw Exception(resultado);
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks \r") + e.Message());
    }
}

void TF_eDoc::reserprControleICMSSTRetido(const QString &sequencial_nota_saida)
{
    TQuery controles;
    controles.SQL.SetText(QStringLiteral(
        "SELECT C.ID_CONTROLE_ICMSST_RETIDO, C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL\n"
        "  FROM ERP_VEN.CONTROLE_ICMSST_RETIDO C\n"
        "  JOIN ERP_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA\n"
        "                            AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL\n"
        " WHERE C.SEQUENCIAL_NOTA_SAIDA = CAST(:P_NOTA_SAIDA AS numeric)\n"
        " ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"));
    controles.ParamByName(QStringLiteral("P_NOTA_SAIDA"))->SetAsString(sequencial_nota_saida);
    controles.Open();
    if (controles.IsEmpty() || controles.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat() <= 0)
        return;
    for (controles.First(); !controles.Eof(); controles.Next()) {
        // What the other outgoing invoices leave of the incoming item.
        TQuery outras;
        outras.SQL.SetText(QStringLiteral(
            "SELECT C.ID_CONTROLE_ICMSST_RETIDO,\n"
            "       MAX(I.QUANTIDADE) OVER () - SUM(C.UNIDADES_UTILIZADAS) OVER () AS QUANTIDADE\n"
            "  FROM ERP_VEN.CONTROLE_ICMSST_RETIDO C\n"
            "  JOIN ERP_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA\n"
            "                            AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL\n"
            " WHERE C.SEQUENCIAL_NOTA_ENTRADA = CAST(:ENTRADA AS numeric) AND C.CODIGO_MATERIAL = CAST(:MATERIAL AS numeric)\n"
            "   AND C.SEQUENCIAL_NOTA_SAIDA <> CAST(:P_NOTA_SAIDA AS numeric)\n"
            " ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"));
        outras.ParamByName(QStringLiteral("ENTRADA"))
            ->SetAsString(controles.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsString());
        outras.ParamByName(QStringLiteral("MATERIAL"))
            ->SetAsString(controles.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString());
        outras.ParamByName(QStringLiteral("P_NOTA_SAIDA"))->SetAsString(sequencial_nota_saida);
        outras.Open();
        if (outras.IsEmpty() || outras.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0)
            continue;
        // Inside the caller's transaction: committed with the rest of the undo.
        TQuery atualiza;
        atualiza.SQL.SetText(QStringLiteral(
            "UPDATE ERP_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_DISPONIVEIS = :QUANTIDADE\n"
            " WHERE ID_CONTROLE_ICMSST_RETIDO = :ID"));
        atualiza.ParamByName(QStringLiteral("QUANTIDADE"))->SetValue(outras.FieldByName(QStringLiteral("QUANTIDADE"))->Value());
        atualiza.ParamByName(QStringLiteral("ID"))
            ->SetAsLargeInt(outras.FieldByName(QStringLiteral("ID_CONTROLE_ICMSST_RETIDO"))->AsLargeInt());
        atualiza.ExecSQL();
    }
}

void TF_eDoc::excluirControleICMSSTRetido(double sequencial_nota_saida)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("DELETE FROM ERP_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"));
    q.ParamByName(QStringLiteral("P_NOTA_SAIDA"))->SetAsLargeInt(qint64(sequencial_nota_saida));
    q.ExecSQL();
}

void TF_eDoc::btnDesfazerClick(TObject *)
{
    verificaSelecaoFaturamento(selecionarNFe());
    if (MessageDlg(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    TQuery *atual = queryAtual();
    int reentregas = 0;
    for (atual->First(); !atual->Eof(); atual->Next())
        if (campo(atual, "REENTREGA").toString() == QLatin1String("Sim"))
            ++reentregas;
    if (reentregas > 0 && reentregas != V_QtdeReentradaSelecionado
        && MessageDlg(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. "
                                     "Deseja continuar?"),
                      mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    habilitaBotoesOperacao(false, false);

    struct Linha {
        qint64 romaneio, pedido, nota;
        bool reentrega;
    };
    QList<Linha> linhas;
    for (atual->First(); !atual->Eof(); atual->Next()) {
        if (campo(atual, "SEL").toInt() != 1)
            continue;
        linhas << Linha{campo(atual, "SEQUENCIAL_ROMANEIO").toLongLong(), campo(atual, "SEQUENCIAL_PEDIDO").toLongLong(),
                        campo(atual, "ID_NOTA_FISCAL").toLongLong(), campo(atual, "REENTREGA").toString() == QLatin1String("Sim")};
    }
    TDatabase *db = banco();
    QSet<QPair<qint64, qint64>> desfeitos;
    for (const Linha &l : std::as_const(linhas)) {
        // The undo works on the order: a second invoice of an order already undone is gone with it.
        if (desfeitos.contains(qMakePair(l.romaneio, l.pedido)))
            continue;
        TTransactionScope transacao(db);
        try {
            TQuery saida;
            saida.SQL.SetText(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ERP_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = :ID"));
            saida.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(l.nota);
            saida.Open();
            const qint64 notaSaida = saida.IsEmpty() ? 0 : saida.Fields[0]->AsLargeInt();
            saida.Close();

            enviarReclassificacaoWebhook(QString::number(l.romaneio), QStringLiteral("D"));
            TQuery desfaz;
            desfaz.SQL.SetText(QStringLiteral(
                "SELECT ERP_VEN.PKG_NOTA_SAIDA__DESFAZER_FATURAMENTO(:SEQ_ROMANEIO, :SEQUENCIAL_PEDIDO)"));
            desfaz.ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(l.romaneio);
            desfaz.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(l.pedido);
            desfaz.ExecSQL();
            if (!l.reentrega && notaSaida > 0) {
                TQuery controle(QStringLiteral("Q_VerificaControle"));
                controle.SQL.SetText(QStringLiteral(
                    "SELECT ID_CONTROLE_ICMSST_RETIDO FROM ERP_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"));
                controle.ParamByName(QStringLiteral("P_NOTA_SAIDA"))->SetAsLargeInt(notaSaida);
                controle.Open();
                if (!controle.IsEmpty()) {
                    reserprControleICMSSTRetido(QString::number(notaSaida));
                    excluirControleICMSSTRetido(double(notaSaida));
                }
            }
            transacao.Commit();
            desfeitos.insert(qMakePair(l.romaneio, l.pedido));
        } catch (...) {
            transacao.Rollback();
            habilitaBotoesOperacao(true, true);
            remarcarSelecaoNFe(selecionarNFe());
            throw;
        }
    }
    MessageDlg(QStringLiteral("Processamento Concluído!"), mtInformation, {mbOK});
    remarcarSelecaoNFe(selecionarNFe());
    habilitaBotoesOperacao(true, false);
}

void TF_eDoc::desfazerFaturamentoCTe(qint64 id_viagem, qint64 id_cte)
{
    // On a load list whose invoices travel on a trip CT-e the load-list form of the undo is used.
    const bool romaneio = Q_VerificaFat_NFe_CTe && Q_VerificaFat_NFe_CTe->Active() && !Q_VerificaFat_NFe_CTe->IsEmpty();
    TTransactionScope transacao(banco());
    TQuery desfaz;
    desfaz.SQL.SetText(romaneio ? QStringLiteral("SELECT ERP_FIS.PKG_CTE__DESFATURAR_CTE_ROMANEIO(0, :P_ID_CTE)")
                                : QStringLiteral("SELECT ERP_FIS.PKG_CTE__DESFATURAR_CTE(:P_ID_VIAGEM, :P_ID_CTE)"));
    if (!romaneio)
        desfaz.ParamByName(QStringLiteral("P_ID_VIAGEM"))->SetAsLargeInt(id_viagem);
    desfaz.ParamByName(QStringLiteral("P_ID_CTE"))->SetAsLargeInt(id_cte);
    desfaz.ExecSQL();
    transacao.Commit();
}

void TF_eDoc::btnDesfazerFaturamentoCTeClick(TObject *)
{
    VerificaPermissaoCTe();
    edoc::TControleCTe &cte = edoc::TControleCTe::De(*this);
    verificaSelecaoFaturamento(cte.selecionarCTe());
    if (MessageDlg(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    habilitaBotoesOperacao(false, false);
    QList<QPair<qint64, qint64>> selecionados;  // trip, CT-e
    for (Q_Viagem->First(); !Q_Viagem->Eof(); Q_Viagem->Next())
        if (campo(Q_Viagem, "SEL").toInt() == 1)
            selecionados << qMakePair(campo(Q_Viagem, "ID_CTE_VIAGEM").toLongLong(), campo(Q_Viagem, "ID_CTE").toLongLong());
    try {
        for (const auto &[viagem, id] : std::as_const(selecionados))
            desfazerFaturamentoCTe(viagem, id);
    } catch (...) {
        habilitaBotoesOperacao(true, false);
        cte.remarcarSelecaoCTe(cte.selecionarCTe());
        throw;
    }
    MessageDlg(QStringLiteral("Processamento Concluído!"), mtInformation, {mbOK});
    remarcarSelecaoNFe(selecionarNFe());
    habilitaBotoesOperacao(true, false);
}
