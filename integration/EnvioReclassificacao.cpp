#include "EnvioReclassificacao.h"

#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <QList>

#include <memory>

namespace integracao {

namespace {

std::unique_ptr<TQuery> consulta(TDatabase *db, const QString &sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(sql);
    return q;
}

}  // namespace

QStringList EnviaReclassificacoesPendentes(TDatabase *database, const OutboxReclassificacao &outbox, qint64 documento,
                                           const std::function<QString(qint64, const QString &)> &posta)
{
    auto pendentes = consulta(database, QStringLiteral(
        "SELECT ID_ENVIO FROM %1\n"
        "WHERE SITUACAO = 'P' AND (:DOCUMENTO = 0 OR %2 = :DOCUMENTO)\n"
        "ORDER BY ID_ENVIO").arg(outbox.tabela, outbox.colunaDocumento));
    pendentes->ParamByName(QStringLiteral("DOCUMENTO"))->SetAsLargeInt(documento);
    pendentes->Open();
    QList<qint64> ids;
    for (; !pendentes->Eof(); pendentes->Next())
        ids << pendentes->Fields[0]->AsLargeInt();

    QStringList erros;
    for (qint64 id : ids) {
        TTransactionScope transacao(database);
        auto linha = consulta(database, QStringLiteral(
            "SELECT %2, OPERACAO FROM %1\n"
            "WHERE ID_ENVIO = :ID AND SITUACAO = 'P' FOR UPDATE SKIP LOCKED").arg(outbox.tabela, outbox.colunaDocumento));
        linha->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
        linha->Open();
        if (linha->IsEmpty())
            continue;
        QString resultado;
        try {
            resultado = posta(linha->Fields[0]->AsLargeInt(), linha->Fields[1]->AsString());
        } catch (const std::exception &e) {
            const auto *erro = dynamic_cast<const Exception *>(&e);
            resultado = erro ? erro->Message() : QString::fromUtf8(e.what());
        }
        auto marca = consulta(database, resultado == QLatin1String("OK")
            ? QStringLiteral("UPDATE %1 SET SITUACAO = 'E', TENTATIVAS = TENTATIVAS + 1,\n"
                             "  ULTIMO_ERRO = NULL, DATA_ENVIO = LOCALTIMESTAMP(0) WHERE ID_ENVIO = :ID").arg(outbox.tabela)
            : QStringLiteral("UPDATE %1 SET TENTATIVAS = TENTATIVAS + 1,\n"
                             "  ULTIMO_ERRO = :ERRO WHERE ID_ENVIO = :ID").arg(outbox.tabela));
        marca->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
        if (resultado != QLatin1String("OK")) {
            const QString texto = resultado.isEmpty() ? QStringLiteral("sem resposta") : resultado;
            marca->ParamByName(QStringLiteral("ERRO"))->SetAsString(texto.left(4000));
            erros << QStringLiteral("Erro ao comunicar com o WebHooks \n") + texto;
        }
        marca->ExecSQL();
        transacao.Commit();
    }
    return erros;
}

}  // namespace integracao
