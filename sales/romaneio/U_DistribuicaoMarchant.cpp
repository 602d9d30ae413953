#include "U_DistribuicaoMarchant.h"

#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"

namespace romaneio {

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// a * b of two 4-decimal amounts, rounded half to even at the fourth decimal.
Currency Multiplica(Currency a, Currency b)
{
    __int128 p = __int128(a.raw()) * __int128(b.raw());
    const bool neg = p < 0;
    if (neg)
        p = -p;
    __int128 q = p / 10000;
    const __int128 r = p % 10000;
    if (r * 2 > 10000 || (r * 2 == 10000 && q % 2 == 1))
        ++q;
    return Currency::fromRaw(qint64(neg ? -q : q));
}
}  // namespace

const char *const SqlProdutoDistribuir = R"(
WITH itens AS (
  SELECT coalesce(c.sequencial_produto_filho, i.sequencial_produto) AS sequencial_produto,
         CASE WHEN c.sequencial_produto_filho IS NULL THEN coalesce(i.quantidade_faturar, 0)
              ELSE coalesce(i.quantidade_faturar, 0) * coalesce(c.quantidade, 0) END AS quantidade,
         i.valor_unitario
    FROM erp_ven.item_pedido i
    LEFT JOIN erp_ven.composicao c ON c.sequencial_produto = i.sequencial_produto
   WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO
), pedido AS (
  SELECT sequencial_produto, sum(quantidade) AS quantidade, max(valor_unitario) AS valor_unitario
    FROM itens GROUP BY sequencial_produto
), distribuido AS (
  SELECT di.sequencial_produto, sum(coalesce(di.quantidade, 0)) AS quantidade
    FROM erp_ven.distribuicao_marchant d
    JOIN erp_ven.distribuicao_marchant_item di ON di.id_distribuicao_marchant = d.id_distribuicao_marchant
   WHERE d.sequencial_pedido = :SEQUENCIAL_PEDIDO
   GROUP BY di.sequencial_produto
)
SELECT p.sequencial_produto, pr.codigo_produto, pr.nome AS descricao, p.valor_unitario,
       p.quantidade - coalesce(d.quantidade, 0) AS quantidade
  FROM pedido p
  JOIN erp_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto
  LEFT JOIN distribuido d ON d.sequencial_produto = p.sequencial_produto
 WHERE p.quantidade - coalesce(d.quantidade, 0) <> 0
 ORDER BY pr.codigo_produto)";

Currency RestanteDistribuir(qint64 sequencialPedido, qint64 sequencialProduto)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT quantidade FROM (") + QString::fromUtf8(SqlProdutoDistribuir)
                  + QStringLiteral(") r WHERE r.sequencial_produto = :SEQUENCIAL_PRODUTO"));
    q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    q.ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(sequencialProduto);
    q.Open();
    return q.FieldByName("QUANTIDADE")->AsCurrency();
}

bool ClienteDoAgente(qint64 sequencialPedido, qint64 codigoEntidade)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT 1 FROM erp_ven.entidade e"
        "  JOIN erp_fin.cliente c ON c.id_entidade = e.id_entidade"
        "  JOIN erp_fin.cliente_representante cr ON cr.codigo_cliente = c.codigo_cliente AND cr.data_exclusao IS NULL"
        "  JOIN erp_ven.pedido p ON p.codigo_representante = cr.codigo_representante"
        " WHERE e.codigo_entidade = :CODIGO_ENTIDADE AND p.sequencial_pedido = :SEQUENCIAL_PEDIDO"
        "   AND coalesce((SELECT h.tipo FROM erp_fin.historico_bloqueio_cliente h WHERE h.codigo_cliente = c.codigo_cliente"
        "                  ORDER BY h.data DESC, h.id_historico_bloqueio DESC LIMIT 1), 'D') <> 'B'"));
    q.ParamByName("CODIGO_ENTIDADE")->SetAsLargeInt(codigoEntidade);
    q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    q.Open();
    return !q.IsEmpty();
}

qint64 GravaCabecalhoDistribuicao(qint64 sequencialPedido, qint64 codigoCliente, const QVariant &condicaoPagamento)
{
    TTransactionScope t(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT id_distribuicao_marchant FROM erp_ven.distribuicao_marchant"
        " WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO AND codigo_cliente = :CODIGO_CLIENTE"
        " ORDER BY id_distribuicao_marchant LIMIT 1 FOR UPDATE"));
    q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    q.ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(codigoCliente);
    q.Open();
    qint64 id = 0;
    TQuery w;
    if (!q.IsEmpty()) {
        id = q.FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsLargeInt();
        w.SQL.SetText(QStringLiteral("UPDATE erp_ven.distribuicao_marchant SET sequencial_condicao_pagamento = :CONDICAO"
                                     " WHERE id_distribuicao_marchant = :ID"));
    } else {
        id = ProximoSequencial(QStringLiteral("erp_ven.sq_distribuicao_marchant"));
        w.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_ven.distribuicao_marchant (id_distribuicao_marchant, codigo_cliente, sequencial_pedido,"
            " sequencial_condicao_pagamento) VALUES (:ID, :CODIGO_CLIENTE, :SEQUENCIAL_PEDIDO, :CONDICAO)"));
        w.ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(codigoCliente);
        w.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    }
    w.ParamByName("ID")->SetAsLargeInt(id);
    w.ParamByName("CONDICAO")->SetAsVariant(condicaoPagamento);
    w.ExecSQL();
    t.Commit();
    return id;
}

QString ValidaItemDistribuicao(qint64 sequencialPedido, qint64 sequencialProduto, Currency quantidade, Currency credito,
                               Currency *maximo)
{
    const Currency disponivel = RestanteDistribuir(sequencialPedido, sequencialProduto) + credito;
    if (maximo)
        *maximo = disponivel;
    if (quantidade <= Currency())
        return U("Quantidade Informada deve ser maior que zero!");
    if (quantidade > disponivel) {
        QString d = QString::number(disponivel.toDouble(), 'f', 4);
        while (d.contains(QLatin1Char('.')) && (d.endsWith(QLatin1Char('0')) || d.endsWith(QLatin1Char('.'))))
            d.chop(1);
        return U("Quantidade Informada maior que disponível ! Qtde a ser inserida: ") + d;
    }
    return {};
}

qint64 GravaItemDistribuicao(qint64 idDistribuicao, qint64 sequencialProduto, Currency quantidade, Currency valorUnitario,
                             const QVariant &pesoMarchant)
{
    const qint64 id = ProximoSequencial(QStringLiteral("erp_ven.sq_distribuicao_marchant_item"));
    TQuery w;
    w.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_ven.distribuicao_marchant_item (id_distribuicao_marchant_item, id_distribuicao_marchant,"
        " sequencial_produto, quantidade, valor_unitario, peso_marchant) VALUES (:ID, :DIST, :PRODUTO, :QTDE, :VALOR, :PESO)"));
    w.ParamByName("ID")->SetAsLargeInt(id);
    w.ParamByName("DIST")->SetAsLargeInt(idDistribuicao);
    w.ParamByName("PRODUTO")->SetAsLargeInt(sequencialProduto);
    w.ParamByName("QTDE")->SetAsCurrency(quantidade);
    w.ParamByName("VALOR")->SetAsCurrency(valorUnitario);
    w.ParamByName("PESO")->SetAsVariant(pesoMarchant);
    w.ExecSQL();
    return id;
}

void DesfazDistribuicao(qint64 idDistribuicao)
{
    TTransactionScope t(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    for (const char *sql : {"DELETE FROM erp_ven.distribuicao_marchant_item WHERE id_distribuicao_marchant = :ID",
                            "DELETE FROM erp_ven.distribuicao_marchant WHERE id_distribuicao_marchant = :ID"}) {
        TQuery q;
        q.SQL.SetText(QString::fromLatin1(sql));
        q.ParamByName("ID")->SetAsLargeInt(idDistribuicao);
        q.ExecSQL();
    }
    t.Commit();
}

bool RestamItensDistribuir(qint64 sequencialPedido)
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(SqlProdutoDistribuir));
    q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    q.Open();
    return !q.IsEmpty();
}

int ExcluiDistribuicoesSemItens(qint64 sequencialPedido)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "DELETE FROM erp_ven.distribuicao_marchant d WHERE d.sequencial_pedido = :SEQUENCIAL_PEDIDO"
        "   AND NOT EXISTS (SELECT 1 FROM erp_ven.distribuicao_marchant_item i"
        "                    WHERE i.id_distribuicao_marchant = d.id_distribuicao_marchant)"));
    q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    q.ExecSQL();
    return q.RowsAffected();
}

Currency PesoPropostoMarchant(int regra, Currency pesoMedioProduto, Currency pesoMedioEmbarcado, Currency pesoMedioDistribuir,
                              Currency quantidade, bool jaDistribuido, bool *proposto)
{
    *proposto = jaDistribuido;
    if (!jaDistribuido)
        return {};
    switch (regra) {
    case 1:
        return Multiplica(pesoMedioEmbarcado, quantidade);
    case 2:
        return Multiplica(pesoMedioDistribuir, quantidade < Currency::fromRaw(10000) ? Currency::fromRaw(10000) : quantidade);
    default:
        return Multiplica(pesoMedioProduto, quantidade);
    }
}

}  // namespace romaneio
