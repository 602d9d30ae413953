#include "LeiturasNota.h"

#include "TField.h"
#include "TParams.h"
#include "TQuery.h"

namespace saida {

namespace {
QString Le(const char *sql, qint64 chave, const char *coluna)
{
    TQuery q;
    q.SQL.SetText(QString::fromLatin1(sql));
    q.ParamByName(QStringLiteral("chave"))->SetAsLargeInt(chave);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(coluna))->AsString();
}
}  // namespace

TQuery &AbreDaNota(TQuery &q, qint64 nota, const QString &sql)
{
    q.Close();
    if (!sql.isEmpty())
        q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(nota);
    q.Open();
    return q;
}

QString NumeroContrato(qint64 nota)
{
    return Le("SELECT erp_pcp.numero_contrato(n.sequencial_nota_saida) AS numero_contrato FROM erp_mat.nota_saida n"
              " WHERE n.sequencial_nota_saida = :chave",
              nota, "numero_contrato");
}

QString ObservacaoNotaPedido(qint64 pedido)
{
    return Le("SELECT replace(observacao_nota, chr(13), '') AS observacao FROM erp_ven.pedido WHERE sequencial_pedido = :chave",
              pedido, "observacao");
}

}  // namespace saida
