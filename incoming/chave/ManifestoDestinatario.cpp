#include "ManifestoDestinatario.h"

#include "CodificaURL.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_eDocServico.h"

namespace notaentrada {

QString EnviaEventoManifesto(const edoc::TClienteEDoc &cliente, const QString &tipo, const QString &chave,
                             const QString &evento, const QString &justificativa)
{
    const bool cte = tipo.compare(QLatin1String("CTE"), Qt::CaseInsensitive) == 0;
    return cliente.Post(QStringLiteral("/DizadazAVODoz/") + (cte ? QStringLiteral("cte") : QStringLiteral("nfe")) +
                            QStringLiteral("/manifesta"),
                        {QStringLiteral("ChaveNota=") + CodificaURL(chave), QStringLiteral("Evento=") + CodificaURL(evento),
                         QStringLiteral("Justificativa=") + CodificaURL(justificativa)});
}

RetornoManifesto ClassificaRetornoManifesto(const QString &retorno, const QString &delimitador)
{
    if (retorno.contains(QStringLiteral("Duplicidade de evento")))
        return RetornoManifesto::Duplicidade;
    if ((!delimitador.isEmpty() && retorno.contains(QStringLiteral("AUTORIZADA") + delimitador)) ||
        retorno.contains(QStringLiteral("AUTORIZADA,")))
        return RetornoManifesto::Registrado;
    if (retorno.contains(QStringLiteral("REJEITADA")) || retorno.contains(QStringLiteral("EXCEPTION")))
        return RetornoManifesto::Recusado;
    return RetornoManifesto::Indefinido;
}

namespace {

void Executa(TDatabase *db, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> ps)
{
    TQuery q;
    q.SetDatabaseName(db->DatabaseName());
    q.SQL.SetText(sql);
    for (const auto &[n, v] : ps)
        q.ParamByName(QString::fromLatin1(n))->SetAsVariant(v);
    q.ExecSQL();
}

}  // namespace

QStringList EnviaManifestosPendentes(TDatabase *db, qint64 nota)
{
    if (!db || db->InTransaction())
        return {};
    TQuery p;
    p.SetDatabaseName(db->DatabaseName());
    p.SQL.SetText(QStringLiteral(
        "SELECT h.id_historico_manifesto, h.chave_acesso, h.codigo_empresa, h.evento, upper(coalesce(h.tipo_consulta, 'NFE')),\n"
        "       coalesce(h.justificativa, '')\n"
        "  FROM erp_nfe.historico_manifesto h\n"
        " WHERE h.situacao = 'P'\n"
        "   AND (h.proxima_tentativa IS NULL OR h.proxima_tentativa <= localtimestamp(0))\n"
        "   AND h.codigo_empresa = (SELECT n.codigo_empresa FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N)\n"
        " ORDER BY h.id_historico_manifesto"));
    p.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    p.Open();
    QStringList pendentes;
    for (; !p.Eof(); p.Next()) {
        const qint64 id = p.Fields[0]->AsLargeInt();
        const QString chave = p.Fields[1]->AsString();
        const qint64 empresa = p.Fields[2]->AsLargeInt();
        const QString aviso = QStringLiteral("A confirmação da operação da Chave de Acesso ") + chave +
                              QStringLiteral(" não foi enviada à SEFAZ e fica pendente: ");
        QString retorno;
        QString delimitador;
        // Each pending row is taken under its row lock, held until its answer or its failure is
        // stored: a closing running at the same moment skips it instead of sending the same event
        // again, and a row already answered, or waiting for its next try, is not taken.
        TTransactionScope t(db);
        TQuery toma;
        toma.SetDatabaseName(db->DatabaseName());
        toma.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_nfe.historico_manifesto WHERE id_historico_manifesto = :ID\n"
                                        "   AND situacao = 'P' AND (proxima_tentativa IS NULL OR proxima_tentativa <= localtimestamp(0))\n"
                                        "   FOR UPDATE SKIP LOCKED"));
        toma.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
        toma.Open();
        if (toma.IsEmpty()) {
            t.Rollback();
            continue;
        }
        try {
            edoc::TClienteEDoc cliente;
            cliente.Configura(edoc::LerParametrosEDoc(empresa));
            delimitador = cliente.delimitador();
            retorno = EnviaEventoManifesto(cliente, p.Fields[4]->AsString(), chave, p.Fields[3]->AsString(),
                                           p.Fields[5]->AsString());
        } catch (const Exception &e) {
            // The request may have reached the tax authority with its answer lost: the failure is
            // stored with the row, which waits for its next try instead of going with the next
            // closing that comes.
            Executa(db, QStringLiteral("UPDATE erp_nfe.historico_manifesto SET webservice_retorno = :R,\n"
                                       "       proxima_tentativa = localtimestamp(0) + make_interval(mins => CAST(:M AS integer))\n"
                                       " WHERE id_historico_manifesto = :ID"),
                    {{"R", (QStringLiteral("Falha no envio: ") + e.Message()).left(1000)},
                     {"M", MinutosNovaTentativaManifesto},
                     {"ID", id}});
            t.Commit();
            pendentes << aviso + e.Message();
            continue;
        }
        const RetornoManifesto r = ClassificaRetornoManifesto(retorno, delimitador);
        const QString situacao = r == RetornoManifesto::Recusado     ? QStringLiteral("R")
                                 : r == RetornoManifesto::Indefinido ? QStringLiteral("P")
                                                                     : QStringLiteral("E");
        // An answer not understood stays pending and waits for its next try as a failure does.
        Executa(db, QStringLiteral("UPDATE erp_nfe.historico_manifesto SET situacao = :S, webservice_retorno = :R,\n"
                                   "       proxima_tentativa = localtimestamp(0) + make_interval(mins => CAST(:M AS integer))\n"
                                   " WHERE id_historico_manifesto = :ID"),
                {{"S", situacao},
                 {"R", retorno.left(1000)},
                 {"M", situacao == QLatin1String("P") ? QVariant(MinutosNovaTentativaManifesto) : QVariant()},
                 {"ID", id}});
        if (situacao == QLatin1String("E"))
            Executa(db, QStringLiteral("UPDATE erp_fis.mde_consultaretorno SET cienciaoperacao_confirmada = 'S'\n"
                                       " WHERE codigo_empresa = :E AND chave = :C"),
                    {{"E", empresa}, {"C", chave}});
        t.Commit();
        if (r == RetornoManifesto::Recusado)
            pendentes << QStringLiteral("A SEFAZ recusou a confirmação da operação da Chave de Acesso ") + chave +
                             QStringLiteral(": ") + retorno.left(300);
        else if (r == RetornoManifesto::Indefinido)
            pendentes << aviso + QStringLiteral("resposta não reconhecida do e-Doc.");
    }
    return pendentes;
}

}  // namespace notaentrada
