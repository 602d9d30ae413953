// CT-e cancellation from the console's CT-e and trip tabs. Only a user allowed to manifest CT-e
// may cancel one. After the selection checks and the dialog's justification, each CT-e goes to
// processing at once, is cancelled in the database inside a transaction and the cancellation is
// asked of the service: the transaction is committed only when the service answers 101 or 135
// (the CT-e then recorded cancelled with its event XML), and rolled back otherwise, which leaves
// the CT-e in processing until a "Resolve" reads what the service holds. A lost answer, or an
// answer that the event is a duplicate, asks the service what it holds: cancelled is recorded as
// cancelled, authorised puts the CT-e back to authorised. A CT-e of a category
// issued outside the system has no event at the service: the database cancellation is all of it.
// The endorsement pass runs afterwards, so a cancelled CT-e has its endorsement cancelled.
#include "U_CTeTransmissao.h"

#include "CodificaURL.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Validacoes.h"
#include "U_eDoc.h"
#include "U_eDocCancelamento.h"
#include "U_eDocServico.h"

#include <QRegularExpression>

namespace edoc {

namespace {

TDatabase *banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

// One CT-e as its cancellation reads it: the issuer's CNPJ (digits) and the time zone of the
// company's state go with the event.
const char *const kCancelamentoCTe = R"SQL(
SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.JUSTIFICATIVA_CANCELAMENTO, C.DATA_CANCELAMENTO, C.SITUACAO, C.CHAVE_ACESSO,
       ERP.SO_NUMERO(E.CPF_CNPJ) AS CNPJ, NVL(C.DATA_CANCELAMENTO, LOCALTIMESTAMP(0)) AS DATA_CANCELAMENTO_CTE,
       UF.FUSO_HORARIO AS FUSO
  FROM ERP_FIS.CTE C
  LEFT JOIN ERP_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE
  LEFT JOIN ERP_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN ERP_MAT.ESTADO UF ON UF.UF = EM.UF
 WHERE C.ID_CTE = :ID_CTE)SQL";

// Restores the operation buttons whatever happens.
struct Botoes {
    TF_eDoc &f;
    explicit Botoes(TF_eDoc &form) : f(form) { f.habilitaBotoesOperacao(false, false); }
    ~Botoes() { f.habilitaBotoesOperacao(true, false); }
};

}  // namespace

void TControleCTe::cancelarCTeFacade()
{
    Botoes botoes(f);
    VerificaPermissaoCTe();
    verificaSelecaoCancelamentoCTe(selecionarCTe());
    if (MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (TQuery *atual = f.queryAtual(); atual && atual->Active() && !atual->IsEmpty()) {
        f.Q_ParametrosVendas->Close();
        f.Q_ParametrosVendas->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsLargeInt(atual->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        f.Q_ParametrosVendas->Open();
    }
    // The dialog asks invoices for the reason and the shipped goods; for CT-e only the
    // justification, so no invoice selection may stay open behind it.
    f.Q_NFeSelecionada->Close();
    try {
        {
            TSessaoCancelamento sessao(f);
            f.limparLog();
            gerenciaCancelamentoCTe(selecionarCTe());
        }
        averbarSeguroCTe(selecionarCTe());
    } catch (const EAbort &) {
        remarcarSelecaoCTe(selecionarCTe());
        throw;
    } catch (const Exception &e) {
        try {
            averbarSeguroCTe(selecionarCTe());
        } catch (const Exception &) {
        }
        remarcarSelecaoCTe(selecionarCTe());
        f.exibirLog(QString(), clRed);
        f.exibirLog(e.Message(), clRed);
    }
}

void TControleCTe::verificaSelecaoCancelamentoCTe(TQuery *query)
{
    QStringList naoAutorizadas;
    bool scan = false;
    for (query->First(); !query->Eof(); query->Next()) {
        if (query->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"))
            naoAutorizadas << query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        if (query->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 3)
            scan = true;
    }
    if (!naoAutorizadas.isEmpty()) {
        MessageDlg(QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) ") + naoAutorizadas.join(QLatin1Char(','))
                       + QStringLiteral(" pois somente é permitido o cancelamento de CTe Autorizadas! "),
                   mtWarning, {mbOK});
        Abort();
    }
    if (query->IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "), mtWarning, {mbOK});
        Abort();
    }
    if (scan && formaEmissaoCTe().codigo != 3) {
        MessageDlg(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada "
                                  "transmitida em Contigência SCAN "),
                   mtWarning, {mbOK});
        Abort();
    }
}

void TControleCTe::gerenciaCancelamentoCTe(TQuery *query)
{
    F_eDocCancelamento->MemoJustificativaCancelamento->Clear();
    F_eDocCancelamento->ShowModal();
    if (!f.DadosCancelamento.cancelamento_nota)
        return;
    consultarStatusServicoCTe();
    QList<qint64> ids;
    for (query->First(); !query->Eof(); query->Next())
        ids << query->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt();
    for (qint64 id : std::as_const(ids))
        cancelarCTe(id);
    remarcarSelecaoCTe(query);
}

bool TControleCTe::verificaTituloRecebidoCTe(qint64 id_cte)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT COUNT(*) FROM ERP_FIS.CTE_TITULO_RECEBER T\n"
        " WHERE T.ID_CTE = :ID_CTE AND ERP_FIN.PKG_TITULO_RECEBER__VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) > 0"));
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(id_cte);
    q.Open();
    return q.Fields[0]->AsInteger() > 0;
}

int TControleCTe::documentoEmitidoForaSistema(qint64 id_cte)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT NVL(K.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FROM ERP_FIS.CTE C\n"
        "  LEFT JOIN ERP_FIS.CATEGORIA_CTE K ON K.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE\n"
        " WHERE C.ID_CTE = :ID_CTE"));
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(id_cte);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields[0]->AsInteger();
}

void TControleCTe::cancelarCTe(qint64 id_cte)
{
    TQuery Q_CancelamentoCTe(QStringLiteral("Q_CancelamentoCTe"));
    Q_CancelamentoCTe.SQL.SetText(QString::fromUtf8(kCancelamentoCTe));
    Q_CancelamentoCTe.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(id_cte);
    Q_CancelamentoCTe.Open();
    const auto campo = [&](const char *nome) { return Q_CancelamentoCTe.FieldByName(QString::fromLatin1(nome)); };
    if (Q_CancelamentoCTe.IsEmpty() || campo("SITUACAO")->AsString() != QLatin1String("A")) {
        MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"), mtWarning,
                   {mbOK});
        return;
    }
    if (f.verificaVinculoMDFe(id_cte, 0))
        return;
    if (verificaTituloRecebidoCTe(id_cte)) {
        MessageDlg(QStringLiteral("Atenção! O CTe ") + campo("NUMERO_DOCUMENTO")->AsString()
                       + QStringLiteral(" não poderá ser cancelado pois possui título a receber com baixa! Cancele a baixa "
                                        "do título antes de cancelar o CTe."),
                   mtWarning, {mbOK});
        return;
    }
    const QString chave = campo("CHAVE_ACESSO")->AsString();
    // The justification the CT-e keeps: the one typed, else the one it already holds.
    f.DadosCancelamento.justificativa =
        JustificativaCancelamento(f.DadosCancelamento.justificativa, campo("JUSTIFICATIVA_CANCELAMENTO")->AsString());
    setarSituacaoCTeProcessamento(id_cte);
    vMensagemRetornoCTe.clear();
    f.exibirLog(QStringLiteral("Configurando Cancelamento..."));
    TTransactionScope transacao(banco());
    cancelarCTeBanco(id_cte, campo("DATA_CANCELAMENTO_CTE")->AsDateTime());
    if (documentoEmitidoForaSistema(id_cte) != 0) {
        // No event at the service: the database cancellation is the whole of it.
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "UPDATE ERP_FIS.CTE SET JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(UPPER(SESSION_USER)),\n"
            "       SITUACAO = 'C'\n"
            " WHERE ID_CTE = :ID"));
        q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(f.DadosCancelamento.justificativa);
        q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id_cte);
        q.ExecSQL();
        transacao.Commit();
        f.exibirLog(QString(), clGreen);
        f.exibirLog(QStringLiteral("CTe ") + campo("NUMERO_DOCUMENTO")->AsString()
                        + QStringLiteral(" cancelado (documento emitido fora do sistema)."),
                    clGreen);
        return;
    }
    bool respondido = false;
    QString retorno;
    try {
        f.exibirLog(QStringLiteral("Carregando dados Cancelamento..."));
        // Every value is encoded: a justification with "&" or "=" must not add form fields.
        const QStringList campos = {
            QStringLiteral("ChaveNota=") + CodificaURL(chave),
            QStringLiteral("Justificativa=") + CodificaURL(f.DadosCancelamento.justificativa),
            QStringLiteral("fuso=") + CodificaURL(campo("FUSO")->AsString()),
            QStringLiteral("CNPJ=") + CodificaURL(campo("CNPJ")->AsString()),
            QStringLiteral("Grupo=") + CodificaURL(f.Servico().grupo())};
        retorno = f.Servico().Post(QStringLiteral("/DizadazAVODoz/cte/cancela"), campos);
        respondido = true;
        f.exibirLog(QStringLiteral("Recebendo Retorno..."));
        f.Servico().validaException(retorno);
        validaRetornoCancelamentoCTe(retorno, id_cte);
        transacao.Commit();
        setarSituacaoCTeCancelado(id_cte, chave, QStringLiteral("N"));
    } catch (const EAbort &) {
        transacao.Rollback();
        throw;
    } catch (const Exception &e) {
        // The answer was lost, or the request was answered as a duplicate event (an earlier
        // request reached the service): the service is asked what it holds, and that is recorded.
        const bool duplicado = respondido && retorno.contains(QLatin1String("DUPLICIDADE"), Qt::CaseInsensitive);
        TRetornoManager r;
        if (!respondido || duplicado) {
            f.exibirLog(duplicado ? QStringLiteral("O serviço respondeu o cancelamento como evento em duplicidade. Consultando a CTe...")
                                  : QStringLiteral("O cancelamento ficou sem resposta (%1). Consultando a CTe...").arg(e.Message()),
                        clRed);
            try {
                r = consultarCTe(chave, id_cte);
            } catch (const Exception &) {
                r = {};  // the service does not answer either: the CT-e stays in processing for Resolve
            }
        }
        if (r.situacao == QLatin1String("C")) {
            // The service cancelled it: the database cancellation stands, with the protocol of the
            // event the service holds.
            QString xml;
            recuperarXMLCancelamentoCTe(chave, xml);
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("<retEventoCTe[^>]*>.*?<nProt>\\s*([0-9]+)\\s*</nProt>"),
                                   QRegularExpression::DotMatchesEverythingOption)
                    .match(xml);
            TQuery q;
            q.SQL.SetText(QStringLiteral(
                "UPDATE ERP_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,\n"
                "       USUARIO_CANCELAMENTO = TRIM(UPPER(SESSION_USER)), SITUACAO = 'C'\n"
                " WHERE ID_CTE = :ID"));
            if (m.hasMatch())
                q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(m.captured(1));
            else
                q.ParamByName(QStringLiteral("PROTOCOLO"))->Clear();
            q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(f.DadosCancelamento.justificativa);
            q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id_cte);
            q.ExecSQL();
            transacao.Commit();
            setarSituacaoCTeCancelado(id_cte, chave, QStringLiteral("N"));
            f.exibirLog(QString(), clGreen);
            f.exibirLog(QStringLiteral("O serviço registra a CTe como cancelada."), clGreen);
            return;
        }
        transacao.Rollback();
        AvisaErroCancelamento(QStringLiteral("CTe"));
        if (r.situacao == QLatin1String("A")) {
            // The service keeps it authorised: so does the database.
            TQuery q;
            q.SQL.SetText(QStringLiteral("UPDATE ERP_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = :ID"));
            q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id_cte);
            q.ExecSQL();
            throw Exception(e.Message() + QStringLiteral("\rO serviço mantém a CTe autorizada."));
        }
        throw Exception(e.Message());
    }
}

QString TControleCTe::validaRetornoCancelamentoCTe(const QString &retorno, qint64 id_cte)
{
    const QString d = f.delimitador.isEmpty() ? QStringLiteral("|") : f.delimitador;
    QString resto;
    const QStringList campos = CamposResposta(retorno.trimmed(), d, 2, &resto);
    const QString protocolo = campos.value(0).trimmed();
    const QString codigo = campos.value(1).trimmed();
    vMensagemRetornoCTe = resto.trimmed();
    if (codigo != QLatin1String("101") && codigo != QLatin1String("135"))
        throw Exception(vMensagemRetornoCTe.isEmpty() ? retorno : vMensagemRetornoCTe);
    // Inside the caller's transaction: it stands or falls with the database cancellation.
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "UPDATE ERP_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,\n"
        "       USUARIO_CANCELAMENTO = TRIM(UPPER(SESSION_USER)), SITUACAO = 'C'\n"
        " WHERE ID_CTE = :ID"));
    q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo);
    q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(f.DadosCancelamento.justificativa);
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id_cte);
    q.ExecSQL();
    f.exibirLog(QString(), clGreen);
    f.exibirLog(vMensagemRetornoCTe, clGreen);
    return codigo;
}

void TControleCTe::cancelarCTeBanco(qint64 id_cte, const TDateTime &data_cancelamento)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT ERP.PKG_ERP__SET_USUARIO(UPPER(SESSION_USER)::varchar), "
        "ERP_FIS.PKG_CTE__CANCELAR_CTE(:ID_CTE, :DATA_CANCELAMENTO, 'C')"));
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(id_cte);
    q.ParamByName(QStringLiteral("DATA_CANCELAMENTO"))->SetAsDateTime(data_cancelamento);
    q.ExecSQL();
}

}  // namespace edoc
