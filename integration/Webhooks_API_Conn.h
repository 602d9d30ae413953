#pragma once
// TConexao: sends one JSON integration message to a REST API configured in the database
// (erp_mat.integracao_api / integracao_recurso) and writes one row of the integration call log
// erp_mat.integracao_log per call, through the autonomous session, so the row survives a
// rollback of the caller's transaction. Configuration reads and the sequence run on "Data_Base".
//
// An API is chosen by name with one rule everywhere (enablement test, request, log): the row
// whose upper-cased name equals the name, else the first (lowest id) whose name contains it.
//
// Outcome by status (HTTP status; 10061 for a refused connection; 404 for other failures):
//   200-299  "Integração Concluida"                          / "Integração OK"              / 0
//   300-414  "Integração Pendente (Cliente)"                 / "Integração com pendências"  / 1
//   500-511  "Integração Pendente (Servidor)"                / "Integração com pendências"  / 1
//   10061    "Conexão Recusada (Servidor não está online)"   / "Não Houve Integração"       / 1
//   other    "ERRO DESCONHECIDO"                             / "Integração com pendências"  / 1
// A new row of a resource, identifier and key supersedes the pending rows before it.
#include "IntegracaoComum.h"

#include <QString>

struct SituacaoIntegracao {
    QString situacao;
    QString ultimaMensagem;
    int resolve = 1;
};
SituacaoIntegracao SituacaoPorStatus(int status);
// The log's operation word of a letter: "INCLUSÃO" I, "ALTERAÇÃO" U, "CONSULTA" G,
// "EXCLUSÃO" D, "PATCH" any other.
QString OperacaoLog(const QString &letra);
// HTTP method of a letter: POST I, PUT U, DELETE D, GET G, PATCH any other.
QByteArray MetodoHttp(const QString &letra);

class TConexao {
public:
    TConexao();

    bool RecursoHabilitado(const QString &ANomeApi, const QString &ANomeRecurso);
    QString RetornaNomeServico(const QString &ANomeApi, const QString &ANomeRecurso);
    static QString RetornaOperacao(const QString &AOperacao);
    static integracao::JsonObjeto RetornaHeadJson(const QString &ADocumento, const QString &AOperacao,
                                                  const QString &Aid_integracao);
    // Sends AJson; see the class comment. Failures other than an HTTP error status are logged and
    // raised (Exception) after the log row is written.
    QString RequestJson(const QString &ANomeApi, const QString &AOperacao, const QString &AServico,
                        const QString &Aid_integracao, const integracao::JsonObjeto &AJson,
                        int &AStatusCode, const QString &AMetodoLog, const QString &AJsonRetorno);

    static const QString MensagemForaDoPadrao;

private:
    QString RetornaNomeRecurso(const QString &ANomeApi, const QString &AServico);
    void RegistraLog(const QString &AServico, const QString &AMetodo, int AStatus,
                     const QString &Aid_integracao, const QString &AJsonEnvio,
                     const QString &AJsonRetorno, const QString &AIdentificador,
                     const QString &ANomeApi, const QString &AMensagem);
};
