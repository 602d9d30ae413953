// The console's cargo-insurance endorsement pass: after every CT-e send and resolve, and from the
// "Averbar Seguro" buttons, the authorised CT-e of the selection are endorsed with their insurer
// and the cancelled ones have their endorsement cancelled; then the cancellations that failed
// before are retried while the insurer allows. Each result is stored on the CT-e's insurance rows,
// on its trip order's insurers and on the MDF-e that carry the CT-e.
#include "U_CTeTransmissao.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_AverbacaoSeguro.h"
#include "U_ERP_Sessao.h"
#include "U_eDoc.h"

namespace edoc {

namespace {

void executa(const QString &sql, const std::function<void(TQuery &)> &parametros)
{
    TQuery q;
    q.SQL.SetText(sql);
    parametros(q);
    q.ExecSQL();
}

// One insurer's answer stored on the CT-e, its trip order and the MDF-e that carry it.
void gravarRetornoAverbacao(const TXMLAverbacao &r, bool cancelamento, qint64 id)
{
    const bool sucesso = r.tipoRetorno == TTipoRetorno::trAverbado || r.tipoRetorno == TTipoRetorno::trTeste;
    if (!sucesso) {
        executa(QStringLiteral("UPDATE ERP_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = :ID"),
                [id](TQuery &q) { q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id); });
        return;
    }
    const QString data = r.DataAverbacao.trimmed().isEmpty()
        ? FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), DataHoraServidor())
        : r.DataAverbacao + QLatin1Char(' ') + r.HoraAverbacao;
    const QString numero = r.ProtocoloAverbacao;
    const auto comuns = [&](TQuery &q) {
        q.ParamByName(QStringLiteral("XML"))->SetAsMemo(r.XML);
        q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
        q.ParamByName(QStringLiteral("DATA"))->SetAsString(data);
        q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    };
    if (!cancelamento) {
        executa(QStringLiteral(
                    "UPDATE ERP_FIS.CTE_SEGURO SET ORIGEM_AVERBACAO = 'A', XML_RETORNO_AVERBACAO = :XML, NUMERO_AVERBACAO = :NUMERO,\n"
                    "       USUARIO_AVERBACAO = TRIM(UPPER(SESSION_USER)),\n"
                    "       DATA_AVERBACAO = TO_TIMESTAMP(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_AVERBACAO = 'A'\n"
                    " WHERE ID_CTE = :ID"),
                comuns);
        executa(QStringLiteral(
                    "UPDATE ERP_FIS.CTE_VIAGEM_PEDIDO_SEGURO SET NUMERO_AVERBACAO = :NUMERO\n"
                    " WHERE ID_CTE_VIAGEM_PEDIDO = (SELECT ID_CTE_VIAGEM_PEDIDO FROM ERP_FIS.CTE WHERE ID_CTE = :ID)\n"
                    "   AND ID_SEGURADORA IN (SELECT ID_SEGURADORA FROM ERP_FIS.CTE_SEGURO WHERE ID_CTE = :ID)"),
                [&](TQuery &q) {
                    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
                    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
                });
        // The first MDF-e insurance row carrying the CT-e that does not have the number yet.
        TQuery mdfe;
        mdfe.SQL.SetText(QStringLiteral(
            "SELECT MS.ID_MDFE_SEGURO FROM ERP_FIS.MDFE_DOCUMENTO MD\n"
            "  JOIN ERP_FIS.MDFE_SEGURO MS ON MS.ID_MDFE = MD.ID_MDFE\n"
            " WHERE MD.ID_CTE = :ID\n"
            "   AND NOT EXISTS (SELECT 1 FROM ERP_FIS.MDFE_SEGURO_AVERBACAO A\n"
            "                    WHERE A.ID_MDFE_SEGURO = MS.ID_MDFE_SEGURO AND A.NUMERO_AVERBACAO = :NUMERO)\n"
            " ORDER BY MS.ID_MDFE_SEGURO"));
        mdfe.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
        mdfe.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
        mdfe.Open();
        if (!mdfe.IsEmpty())
            executa(QStringLiteral(
                        "INSERT INTO ERP_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO)\n"
                        "VALUES (NEXTVAL('ERP_FIS.SQ_MDFE_SEGURO_AVERBACAO'), :SEGURO, :NUMERO)"),
                    [&](TQuery &q) {
                        q.ParamByName(QStringLiteral("SEGURO"))->SetAsLargeInt(mdfe.Fields[0]->AsLargeInt());
                        q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
                    });
        return;
    }
    executa(QStringLiteral(
                "UPDATE ERP_FIS.CTE_SEGURO SET XML_RETORNO_CANCELAMENTO = :XML, NUMERO_AVERBACAO = :NUMERO,\n"
                "       USUARIO_CANCELAMENTO = TRIM(UPPER(SESSION_USER)),\n"
                "       DATA_CANCELAMENTO = TO_TIMESTAMP(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO_AVERBACAO = 'C'\n"
                " WHERE ID_CTE = :ID"),
            comuns);
    TQuery mdfe;
    mdfe.SQL.SetText(QStringLiteral(
        "SELECT A.ID_MDFE_SEGURO_AVERBACAO FROM ERP_FIS.MDFE_DOCUMENTO MD\n"
        "  JOIN ERP_FIS.MDFE_SEGURO MS ON MS.ID_MDFE = MD.ID_MDFE\n"
        "  JOIN ERP_FIS.MDFE_SEGURO_AVERBACAO A ON A.ID_MDFE_SEGURO = MS.ID_MDFE_SEGURO\n"
        " WHERE MD.ID_CTE = :ID AND A.NUMERO_AVERBACAO = :NUMERO\n"
        " ORDER BY A.ID_MDFE_SEGURO_AVERBACAO"));
    mdfe.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    mdfe.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
    mdfe.Open();
    if (!mdfe.IsEmpty())
        executa(QStringLiteral("DELETE FROM ERP_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO_AVERBACAO = :ID_AVERBACAO"),
                [&](TQuery &q) { q.ParamByName(QStringLiteral("ID_AVERBACAO"))->SetAsLargeInt(mdfe.Fields[0]->AsLargeInt()); });
}

}  // namespace

void TControleCTe::btnAverbarSeguroClick()
{
    if (f.FSemControle) {
        MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle."),
                   mtWarning, {mbOK});
        Abort();
    }
    f.limparLog();
    f.exibirLog(QStringLiteral("Iniciando processo de Averbação Seguro CTe..."));
    try {
        averbarSeguroCTe(selecionarCTe());
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        // The pass reports its own errors in the log.
    }
}

void TControleCTe::averbarSeguroCTe(TQuery *query)
{
    try {
        if (!query->IsEmpty())
            consultarStatusServicoCTe();
        processarAverbacaoCTe(query);
        // The pending cancellations come in a list of their own, so that the user's selection is
        // what is marked again afterwards.
        processarAverbacaoCTe(selecionarCTeAverbacaoPendente());
        remarcarSelecaoCTe(query);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        remarcarSelecaoCTe(query);
        f.exibirLog(e.Message(), clRed);
    }
}

TQuery *TControleCTe::selecionarCTeAverbacaoPendente()
{
    if (!m_pendentesAverbacao) {
        m_pendentesAverbacao = std::make_unique<TQuery>(QStringLiteral("Q_CtePendenteAverbacaoSeguro"));
        m_pendentesAverbacao->SQL.SetText(QStringLiteral(R"SQL(
SELECT C.ID_CTE, C.SITUACAO, C.NUMERO_DOCUMENTO
  FROM ERP_FIS.CTE C
  JOIN LATERAL (SELECT S.ID_SEGURADORA FROM ERP_FIS.CTE_SEGURO S
                 WHERE S.ID_CTE = C.ID_CTE AND S.RESPONSAVEL_SEGURO = 4 AND NVL(S.SITUACAO_AVERBACAO, 'P') = 'P'
                   AND S.XML_RETORNO_AVERBACAO IS NOT NULL
                 ORDER BY S.ID_CTE_SEGURO LIMIT 1) S ON TRUE
  JOIN ERP_FIS.SEGURADORA G ON G.ID_SEGURADORA = S.ID_SEGURADORA
 WHERE C.SITUACAO = 'C' AND G.BO_ENVIAR_AVERBACAO_PENDENTE = 1
   AND ABS(CURRENT_DATE - CAST(C.DATA_EMISSAO AS date)) <= G.NUMERO_DIA_ENVIO
 ORDER BY C.ID_CTE)SQL"));
    }
    m_pendentesAverbacao->Close();
    m_pendentesAverbacao->Open();
    return m_pendentesAverbacao.get();
}

void TControleCTe::processarAverbacaoCTe(TQuery *query)
{
    for (query->First(); !query->Eof(); query->Next()) {
        const qint64 id = query->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt();
        // The situation as stored now (the send may have changed it after the list was read).
        TQuery atual;
        atual.SQL.SetText(QStringLiteral("SELECT SITUACAO FROM ERP_FIS.CTE WHERE ID_CTE = :ID"));
        atual.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
        atual.Open();
        const QString situacao = atual.IsEmpty() ? QString() : atual.Fields[0]->AsString();
        const bool cancelamento = situacao == QLatin1String("C");
        // Only an authorised CT-e has an XML the insurer can endorse.
        if (!cancelamento && situacao != QLatin1String("A"))
            continue;
        const QString rotulo = cancelamento ? QStringLiteral("Cancelamento Averbação") : QStringLiteral("Averbado");
        const TXMLAverbacao r = averbarCTe(cancelamento, id);
        switch (r.tipoRetorno) {
        case TTipoRetorno::trAverbado:
            f.exibirLog(QString(), clGreen);
            gravarRetornoAverbacao(r, cancelamento, id);
            f.exibirLog(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc + QLatin1Char(' ') + rotulo
                            + QStringLiteral(" com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                        clGreen);
            break;
        case TTipoRetorno::trErroAverbacao:
            f.exibirLog(QString(), clRed);
            gravarRetornoAverbacao(r, cancelamento, id);
            f.exibirLog(QStringLiteral("Averbação Seguro. CTe ") + query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                            + QStringLiteral(". Erro: ") + r.CodigoErro + QStringLiteral(" | ") + r.DescCompletaErro,
                        clRed);
            break;
        case TTipoRetorno::trTeste:
            f.exibirLog(QString(), clGreen);
            gravarRetornoAverbacao(r, cancelamento, id);
            f.exibirLog(QStringLiteral("Averbação Seguro. CTe ") + r.NumDoc
                            + QStringLiteral(" Averbado com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                        clGreen);
            break;
        case TTipoRetorno::trNaoUtilizaWebService:
        case TTipoRetorno::trNaoPossuiSeguradora:
            break;
        }
    }
}

}  // namespace edoc
