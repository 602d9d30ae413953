// NF-e cancellation from the console: the selection is checked, the cancellation dialog asks for
// the justification (and, on billed load lists, the reason and what happens to the shipped
// goods), then each invoice is cancelled in the database inside one transaction that is
// committed only when the service reports the invoice cancelled; otherwise nothing of the
// database cancellation stays.
#include "U_eDoc.h"

#include "U_CTeTransmissao.h"

#include "CodificaURL.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "U_eDocEtapasLote.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_eDocCancelamento.h"
#include "U_eDocServico.h"
#include "U_NFSe.h"

namespace {

TDatabase *banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

// Puts an invoice back in a situation without touching anything else (the cancellation did not
// reach the service, or the service reports the invoice as it was).
void voltaSituacao(qint64 id, const QString &situacao)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("UPDATE ERP_NFE.NOTA_FISCAL SET SITUACAO = :SITUACAO WHERE ID_NOTA_FISCAL = :ID"));
    q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    q.ExecSQL();
}

}  // namespace

void TF_eDoc::btnCancelaClick(TObject *)
{
    validaDataFaturamentoRomaneio();
    if (FSemControle) {
        MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem "
                                  "Controle."),
                   mtWarning, {mbOK});
        Abort();
    }
    cancelarFacade();
}

void TF_eDoc::cancelarFacade()
{
    struct Fim {
        TF_eDoc *f;
        ~Fim() { f->habilitaBotoesOperacao(true, false); }
    } fim{this};
    if (abaMDFeAtiva()) {
        cancelarMDFeFacade();
        return;
    }
    if (abaCTeAtiva()) {
        edoc::TControleCTe::De(*this).cancelarCTeFacade();
        return;
    }
    verificaSelecaoCancelamento(selecionarNFe());
    if (MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    limparLog();
    habilitaBotoesOperacao(false, false);
    if (cancelaSelecionadas(0) && DadosCancelamento.cancelamento_nota && TabSheetNFe->TabVisible())
        GroupCancelamento->SetVisible(true);
}

bool TF_eDoc::cancelaSelecionadas(int imprime)
{
    edoc::TSessaoCancelamento sessao(*this, imprime);
    TQuery *selecao = Q_NFeSelecionada;
    try {
        gerenciaCancelamento(selecionarNFe());
        edoc::TEtapasLote(*this).cancelarMonitoramentoViagem();
    } catch (const EAbort &) {
        remarcarSelecaoNFe(selecao);
        throw;
    } catch (const Exception &e) {
        remarcarSelecaoNFe(selecao);
        exibirLog(QString(), clRed);
        exibirLog(e.Message(), clRed);
        return false;
    }
    return true;
}

bool TF_eDoc::VerificaBO(qint64 id_nota)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(R"SQL(
SELECT COUNT(*) FROM ERP_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B
  JOIN ERP_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = B.SEQUENCIAL_ITEM_PEDIDO
  JOIN ERP_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
 WHERE S.ID_NOTA_FISCAL = :ID)SQL"));
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id_nota);
    q.Open();
    return q.Fields[0]->AsInteger() > 0;
}

void TF_eDoc::verificaSelecaoCancelamento(TQuery *query)
{
    vNotasComOcorrencia.clear();
    QStringList naoAutorizadas;
    int contadas = 0;
    bool scan = false;
    for (; !query->Eof(); query->Next()) {
        const qint64 id = query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        if (VerificaBO(id)) {
            vNotasComOcorrencia << id;
            MessageDlg(QStringLiteral("Nota fiscal [")
                           + QStringLiteral("%1").arg(query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsLargeInt(), 8, 10, QLatin1Char('0'))
                           + QStringLiteral("] \rcontem Ocorrencia de Devolução não podendo ser cancelada!"),
                       mtInformation, {mbOK});
            continue;
        }
        ++contadas;
        if (query->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"))
            naoAutorizadas << query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        if (query->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 3)
            scan = true;
    }
    if (!naoAutorizadas.isEmpty()) {
        MessageDlg(QStringLiteral("Não é permitido o cancelamento da(s) nota(s) ") + naoAutorizadas.join(QLatin1Char(','))
                       + QStringLiteral(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "),
                   mtWarning, {mbOK});
        Abort();
    }
    if (contadas == 0) {
        MessageDlg(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), mtWarning, {mbOK});
        Abort();
    }
    if (scan && formaEmissaoNFe().codigo != 3) {
        MessageDlg(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada "
                                  "transmitida em Contigência SCAN "),
                   mtWarning, {mbOK});
        Abort();
    }
    if (V_ValidaSigSifApuracaoFechamentoAbate) {
        MessageDlg(QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate "
                                  "SIGSIF. Caso seja necessário reabra a apuração.!"),
                   mtWarning, {mbOK});
        Abort();
    }
    if (V_ExistGuiaRecolhimento) {
        MessageDlg(QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) "
                                  "Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento "
                                  "ICMS Antes de prosseguir com o cancelamento."),
                   mtWarning, {mbOK});
        Abort();
    }
}

void TF_eDoc::gerenciaCancelamento(TQuery *query)
{
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty()) {
        Q_ParametrosVendas->Close();
        Q_ParametrosVendas->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsLargeInt(Q_Parametros->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        Q_ParametrosVendas->Open();
    }
    F_eDocCancelamento->MemoJustificativaCancelamento->Clear();
    F_eDocCancelamento->ShowModal();
    if (!DadosCancelamento.cancelamento_nota)
        return;
    const bool eletronica = Q_ParametrosVendas->IsEmpty()
        || Q_ParametrosVendas->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 0;
    // Invoices printed on forms never reach the service: its status does not matter to them.
    if (eletronica)
        consultarStatusServicoNFe();
    for (query->First(); !query->Eof(); query->Next()) {
        const qint64 id = query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        if (vNotasComOcorrencia.contains(id))
            continue;
        // A cancellation that does not stand gives back what the dialog transferred for it.
        try {
            if (eletronica)
                cancelarNFe(query->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), id);
            else
                cancelarNotaImpressa(id);
        } catch (const Exception &) {
            edoc::DesfazTransferenciaSemCancelamento(*this, *query, id);
            throw;
        }
        edoc::DesfazTransferenciaSemCancelamento(*this, *query, id);
    }
    remarcarSelecaoNFe(query);
}

void TF_eDoc::cancelarImpressao(int pImprime)
{
    verificaSelecaoCancelamento(selecionarNFe());
    if (MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    struct Fim {
        TF_eDoc *f;
        ~Fim() { f->habilitaControlesImpressao(true, false); }
    } fim{this};
    habilitaControlesImpressao(false, false);
    if (!cancelaSelecionadas(pImprime))
        return;
    if (DadosCancelamento.cancelamento_nota && TabSheetNFe->TabVisible()) {
        // A printed invoice has no cancellation protocol to show.
        GroupCancelamento->SetVisible(true);
        if (auto *protocolo = GroupCancelamento->findChild<QWidget *>(QStringLiteral("DBText_NUMERO_PROTOCOLO_CANCELAMENTO")))
            protocolo->setVisible(false);
        GroupCancelamento->setFixedHeight(50);
    }
}

void TF_eDoc::cancelarNotaImpressa(qint64 id_nota_fiscal)
{
    Q_cancelamento->Close();
    Q_cancelamento->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(id_nota_fiscal);
    Q_cancelamento->Open();
    if (Q_cancelamento->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!"),
                   mtWarning, {mbOK});
        return;
    }
    vMensagemRetornoNFe.clear();
    TDatabase *db = banco();
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        cancelarNFeBanco(id_nota_fiscal, Q_cancelamento->FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->AsDateTime());
        if (propria)
            db->Commit();
    } catch (const Exception &e) {
        if (RetornaConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() != 5860)
            MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em "
                                      "vermelho no campo \"\"Progresso\"\" !"),
                       mtError, {mbOK});
        if (propria && db->InTransaction())
            db->Rollback();
        throw Exception(e.Message());
    }
}

void TF_eDoc::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException)
{
    BtnCancelaIntegral->SetEnabled(habilitar);
    btnDocumentosPy->SetEnabled(habilitar || habilitarCasoException);
    btnComprovantePy->SetEnabled(habilitar || habilitarCasoException);
    BtnCancelaFormulario->SetEnabled(habilitar && PageControl1->ActivePage() == TabSheetRomaneio);
}

bool TF_eDoc::verificaVinculoMDFe(qint64 id_cte, qint64 id_nota_fiscal)
{
    return edoc::DocumentoEmMDFe(id_cte, id_nota_fiscal,
                                 id_cte ? QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado")
                                        : QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada"));
}

void TF_eDoc::cancelarNFe(const QString &chave_acesso, qint64 id_nota_fiscal)
{
    Q_cancelamento->Close();
    Q_cancelamento->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(id_nota_fiscal);
    Q_cancelamento->Open();
    if (Q_cancelamento->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                                  "\"Autorizada\"!"),
                   mtWarning, {mbOK});
        return;
    }
    if (verificaVinculoMDFe(0, id_nota_fiscal))
        return;
    setarSituacaoNFeProcessamento(id_nota_fiscal);
    vMensagemRetornoNFe.clear();
    exibirLog(QStringLiteral("Configurando Cancelamento..."));
    TDatabase *db = banco();
    db->StartTransaction();
    bool enviado = false;
    bool recusado = false;  // the service answered the cancellation with an error
    try {
        cancelarNFeBanco(id_nota_fiscal, Q_cancelamento->FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->AsDateTime());
        if (abaNFSeAtiva()) {
            // The service cancels the NFS-e at the municipality; the database procedure above
            // recorded the cancellation, which now stands.
            enviado = true;
            const QString retorno = edoc::TControleNFSe::De(*this).cancelarNFSeServico(id_nota_fiscal);
            recusado = edoc::TClienteEDoc::validaExceptionSemRetornarExcecao(retorno);
            Servico().validaException(retorno);
            vMensagemRetornoNFe = QStringLiteral("Cancelamento de NFSe feito com sucesso!");
            db->Commit();
            exibirLog(QString(), clGreen);
            exibirLog(vMensagemRetornoNFe, clGreen);
            vMensagemRetornoNFe.clear();
            return;
        }
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."));
        const QString cnpj = Servico().cnpj();
        const QString grupo = Servico().grupo();
        // Every value is encoded: a justification with "&" or "=" must not add form fields.
        const QStringList campos = {QStringLiteral("ChaveNota=") + CodificaURL(chave_acesso),
                                    QStringLiteral("Justificativa=") + CodificaURL(DadosCancelamento.justificativa),
                                    QStringLiteral("CNPJ=") + CodificaURL(cnpj), QStringLiteral("Grupo=") + CodificaURL(grupo)};
        enviado = true;
        QString retorno;
        edoc::TRetornoManager r;
        try {
            retorno = Servico().Post(QStringLiteral("/DizadazAVODoz/nfe/cancela"), campos);
            exibirLog(QStringLiteral("Recebendo Retorno..."));
            recusado = edoc::TClienteEDoc::validaExceptionSemRetornarExcecao(retorno);
            Servico().validaException(retorno);
            r = validaRetornoCancelamento(retorno, id_nota_fiscal, chave_acesso);
        } catch (const Exception &falha) {
            r = situacaoAposCancelamentoIncerto(falha, recusado, retorno, chave_acesso, id_nota_fiscal);
            if (r.situacao == QLatin1String("A")) {
                recusado = true;
                throw Exception(falha.Message() + QStringLiteral("\rO serviço mantém a NFe autorizada."));
            }
            if (r.situacao != QLatin1String("C"))
                throw Exception(falha.Message());
            recusado = false;
        }
        if (r.situacao != QLatin1String("C")) {
            db->Rollback();
            // The service keeps the invoice authorised: so does the database.
            if (r.situacao == QLatin1String("A"))
                voltaSituacao(id_nota_fiscal, QStringLiteral("A"));
            exibirLog(QString(), clGreen);
        } else {
            // Recorded in the same transaction: the database cancellation and the cancelled state
            // stay together or not at all.
            setarSituacaoNFeCancelada(id_nota_fiscal, chave_acesso, r.protocoloCancelamento, r.dataCancelamento, false);
            db->Commit();
            exibirLog(QString(), clGreen);
            edoc::TEtapasLote(*this).solicitarCancelamentoSupplierPay(id_nota_fiscal);
        }
        exibirLog(vMensagemRetornoNFe, clGreen);
        vMensagemRetornoNFe.clear();
    } catch (const Exception &e) {
        if (db->InTransaction())
            db->Rollback();
        // Nothing reached the service, or the service refused: the invoice is as it was.
        if (!enviado || recusado) {
            try {
                voltaSituacao(id_nota_fiscal, QStringLiteral("A"));
            } catch (const Exception &) {
            }
        }
        edoc::AvisaErroCancelamento(QStringLiteral("NFe"));
        throw Exception(e.Message());
    }
}

// The cancellation's answer was lost, or the request was answered as a duplicate event (an earlier
// request reached the service and its answer did not come back): the service is asked what it
// holds, and the caller records that (cancelled: the cancellation; authorised: back to "A"; else
// the invoice stays in processing for Resolve). A plain refusal, or the service not answering the
// question, raises the failure as it came.
edoc::TRetornoManager TF_eDoc::situacaoAposCancelamentoIncerto(const Exception &falha, bool recusado, const QString &retorno,
                                                               const QString &chave_acesso, qint64 id_nota_fiscal)
{
    const bool duplicado = recusado && retorno.contains(QLatin1String("DUPLICIDADE"), Qt::CaseInsensitive);
    if (recusado && !duplicado)
        throw falha;
    exibirLog(duplicado ? QStringLiteral("O serviço respondeu o cancelamento como evento em duplicidade. Consultando a NFe...")
                        : QStringLiteral("O cancelamento ficou sem resposta (%1). Consultando a NFe...").arg(falha.Message()),
              clRed);
    edoc::TRetornoManager r;
    try {
        r = Servico().consultarNFe(chave_acesso, double(id_nota_fiscal));
    } catch (const Exception &) {
        throw falha;
    }
    if (r.situacao == QLatin1String("C"))
        vMensagemRetornoNFe = QStringLiteral("O serviço registra a NFe como cancelada.");
    return r;
}

edoc::TRetornoManager TF_eDoc::validaRetornoCancelamento(const QString &retorno, qint64 id_nota, const QString &chave_acesso)
{
    const QString d = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    QString resto = retorno;
    for (int i = 0; i < 2; ++i) {
        const int p = resto.indexOf(d);
        resto = p < 0 ? QString() : resto.mid(p + d.size());
    }
    vMensagemRetornoNFe = resto.trimmed();
    return Servico().consultarNFe(chave_acesso, double(id_nota));
}

void TF_eDoc::cancelarNFeBanco(qint64 id_nota_fiscal, const TDateTime &data_cancelamento)
{
    const QString justificativa = edoc::JustificativaCancelamento(
        DadosCancelamento.justificativa,
        Q_cancelamento->Active() && !Q_cancelamento->IsEmpty()
            ? Q_cancelamento->FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"))->AsString() : QString());
    // Per document when the dialog listed several documents, else the dialog's single values.
    const bool porDocumento = F_eDocCancelamento && F_eDocCancelamento->vVariosDocumentosComLeitor
        && Q_NFeSelecionada->Active() && !Q_NFeSelecionada->IsEmpty();
    auto valor = [&](const char *coluna, qint64 dado) -> QVariant {
        const qint64 linha = Q_NFeSelecionada->Active() && !Q_NFeSelecionada->IsEmpty()
            ? Q_NFeSelecionada->FieldByName(QString::fromLatin1(coluna))->AsLargeInt() : 0;
        if (dado < 1 && linha < 1)
            return QVariant();
        return porDocumento ? linha : dado;
    };
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT ERP_NFE.PKG_NOTA_FISCAL__CANCELAR_NFE(:ID_NOTA_FISCAL, :REIMPRIME_NOTA, :JUSTIFICATIVA, "
            ":DATA_CANCELAMENTO, :MOTIVO_CANCELAMENTO, :ID_RECEPCAO_FISICA, :SEQUENCIA_PEDIDO_DESTINO)"));
        q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(id_nota_fiscal);
        q.ParamByName(QStringLiteral("REIMPRIME_NOTA"))->SetAsInteger(DadosCancelamento.reimprime);
        q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(justificativa);
        q.ParamByName(QStringLiteral("DATA_CANCELAMENTO"))->SetAsDateTime(data_cancelamento);
        q.ParamByName(QStringLiteral("MOTIVO_CANCELAMENTO"))->SetAsString(DadosCancelamento.motivo);
        const QVariant recepcao = valor("ID_RECEPCAO_PRODUTO", DadosCancelamento.id_recepcao_produto);
        const QVariant destino = valor("SEQUENCIAL_PEDIDO_DESTINO", DadosCancelamento.sequencial_pedido_destino);
        if (recepcao.isNull())
            q.ParamByName(QStringLiteral("ID_RECEPCAO_FISICA"))->Clear();
        else
            q.ParamByName(QStringLiteral("ID_RECEPCAO_FISICA"))->SetAsLargeInt(recepcao.toLongLong());
        if (destino.isNull())
            q.ParamByName(QStringLiteral("SEQUENCIA_PEDIDO_DESTINO"))->Clear();
        else
            q.ParamByName(QStringLiteral("SEQUENCIA_PEDIDO_DESTINO"))->SetAsLargeInt(destino.toLongLong());
        q.ExecSQL();
    } catch (const EDatabaseError &e) {
        throw Exception(TraduzMensagemErro(e.Message()));
    }
}

void TF_eDoc::setarSituacaoNFeCancelada(qint64 id_nota_fiscal, const QString &chave_acesso,
                                        const QString &numero_protocolo_cancelamento, const QString &data_cancelamento,
                                        bool cancelaNoBanco)
{
    if (!Q_cancelamento->Active() || Q_cancelamento->IsEmpty()
        || Q_cancelamento->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt() != id_nota_fiscal) {
        Q_cancelamento->Close();
        Q_cancelamento->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(id_nota_fiscal);
        Q_cancelamento->Open();
    }
    QString xml;
    consultarXmlCancelamentoDestinatario(chave_acesso, xml);
    TTransactionScope transacao(banco());
    if (cancelaNoBanco)
        cancelarNFeBanco(id_nota_fiscal, Q_cancelamento->FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->AsDateTime());
    TQuery rpl;
    rpl.SQL.SetText(QStringLiteral("SELECT ERP.PKG_RPL__ENABLE_REPLICATION_MODE()"));
    rpl.ExecSQL();
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "UPDATE ERP_NFE.NOTA_FISCAL SET XML_CANCELAMENTO = :XML, NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,\n"
            "       SITUACAO = 'C', DATA_CANCELAMENTO = TO_TIMESTAMP(:DATA, 'DD/MM/YYYY HH24:MI:SS')\n"
            " WHERE ID_NOTA_FISCAL = :ID"));
        q.ParamByName(QStringLiteral("XML"))->SetAsString(xml);
        q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(numero_protocolo_cancelamento);
        q.ParamByName(QStringLiteral("DATA"))->SetAsString(data_cancelamento);
        q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id_nota_fiscal);
        q.ExecSQL();
    } catch (...) {
        TQuery fim;
        fim.SQL.SetText(QStringLiteral("SELECT ERP.PKG_RPL__DISABLE_REPLICATION_MODE()"));
        fim.ExecSQL();
        throw;
    }
    rpl.SQL.SetText(QStringLiteral("SELECT ERP.PKG_RPL__DISABLE_REPLICATION_MODE()"));
    rpl.ExecSQL();
    transacao.Commit();
}
