#include "U_Gera_Nota_Saida_Item.h"

#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"

#include <cmath>

namespace romaneio {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Free batches taken for the item, locked until the transaction ends.
const char *const SqlLotes = R"(
SELECT l.id_item_pedido_lote, coalesce(l.peso, 0) AS peso, coalesce(l.peso_embalagem, 0) AS peso_embalagem
  FROM erp_ven.item_pedido_lote l
  JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = l.sequencial_item_pedido
  JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido
 WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO
   AND coalesce(l.distribuido, 0) = 0 AND l.id_item_saida_produto IS NULL
   AND (CASE WHEN :POR_ITEM = 1 THEN l.sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO
             ELSE coalesce(l.codigo_produto, i.sequencial_produto) = :SEQUENCIAL_PRODUTO END)
 ORDER BY l.id_item_pedido_lote
 LIMIT :QUANTIDADE_PESOS
 FOR UPDATE OF l)";

// The invoice charges its order's freight and its discounts: both are shared out over the items,
// the total is the one its NF-e adds up, and the products and weights are the items'.
void AtualizaTotais(qint64 notaSaida, Currency freteNota)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_saida n SET"
        "  frete = :FRETE, total_produtos = t.produtos, valor_total = t.produtos + :FRETE, peso_bruto = t.bruto,"
        "  peso_liquido = t.liquido"
        "  FROM (SELECT coalesce(sum(erp_ven.valor_item_saida(i)), 0) AS produtos,"
        "               coalesce((SELECT sum(coalesce(l.peso, 0)) FROM erp_ven.item_pedido_lote l"
        "                          JOIN erp_ven.item_saida_produto x ON x.id_item_saida_produto = l.id_item_saida_produto"
        "                         WHERE x.sequencial_nota_saida = :NOTA), 0) AS bruto,"
        "               coalesce(sum(i.peso), 0) AS liquido"
        "          FROM erp_ven.item_saida_produto i WHERE i.sequencial_nota_saida = :NOTA) t"
        " WHERE n.sequencial_nota_saida = :NOTA"));
    q.ParamByName("NOTA")->SetAsLargeInt(notaSaida);
    q.ParamByName("FRETE")->SetAsCurrency(freteNota);
    q.ExecSQL();
    TQuery total;
    total.SQL.SetText(QStringLiteral(
        "SELECT erp_ven.pkg_nota_saida__totaliza(CAST(:NOTA AS bigint), CAST(:FRETE AS numeric),"
        "         coalesce((SELECT sum(d.valor) FROM erp_mat.nota_saida_desconto d WHERE d.sequencial_nota_saida = :NOTA), 0))"));
    total.ParamByName("NOTA")->SetAsLargeInt(notaSaida);
    total.ParamByName("FRETE")->SetAsCurrency(freteNota);
    total.ExecSQL();
}

}  // namespace

ResultadoItemNota AdicionaItemNotaSaida(const ItemNotaManual &item)
{
    ResultadoItemNota r;
    TTransactionScope t(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));

    // Balance of the product on the load list against what its invoices already hold.
    TQuery saldo;
    saldo.SQL.SetText(QStringLiteral(
        "SELECT coalesce((SELECT sum(coalesce(i.quantidade_faturar, 0)) FROM erp_ven.item_pedido i"
        "                  JOIN erp_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido"
        "                 WHERE p.sequencial_romaneio = :R AND i.sequencial_produto = :PRODUTO), 0) AS pedido,"
        "       coalesce((SELECT sum(x.quantidade) FROM erp_ven.item_saida_produto x"
        "                  JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = x.sequencial_nota_saida"
        "                 WHERE n.sequencial_romaneio = :R AND x.sequencial_produto = :PRODUTO), 0) AS notas"));
    saldo.ParamByName("R")->SetAsLargeInt(item.sequencialRomaneio);
    saldo.ParamByName("PRODUTO")->SetAsLargeInt(item.sequencialProduto);
    saldo.Open();
    const Currency pedido = saldo.FieldByName("PEDIDO")->AsCurrency(), notas = saldo.FieldByName("NOTAS")->AsCurrency();
    if (notas + item.quantidade > pedido) {
        QString s = QString::number((pedido - notas).toDouble(), 'f', 4);
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
        r.erro = U("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é ") + s;
        return r;
    }

    TQuery icms;
    icms.SQL.SetText(QStringLiteral(
        "SELECT g.codigo_situacao_tributaria, g.codigo_natureza_operacao FROM erp_ven.item_grupo_icms g"
        "  JOIN erp_ven.produto pr ON pr.sequencial_grupo_icms = g.sequencial_grupo_icms"
        " WHERE pr.sequencial_produto = :PRODUTO AND g.sequencial_categoria_pedido = :CATEGORIA"
        "   AND g.codigo_regiao_uf = (SELECT e.codigo_regiao_uf FROM erp_fin.cliente c JOIN erp_mat.estado e ON e.uf = c.uf"
        "                              WHERE c.codigo_cliente = :CLIENTE)"
        " LIMIT 1"));
    icms.ParamByName("PRODUTO")->SetAsLargeInt(item.sequencialProduto);
    icms.ParamByName("CATEGORIA")->SetAsInteger(item.categoria);
    icms.ParamByName("CLIENTE")->SetAsInteger(item.cliente);
    icms.Open();
    if (icms.IsEmpty()) {
        r.erro = U("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! ");
        return r;
    }

    // Batches: every composition child's (all of them are marked, not only the last child's),
    // else the order item's (or the product's on a distributed load list).
    TQuery filhos;
    filhos.SQL.SetText(QStringLiteral(
        "SELECT c.sequencial_produto_filho, coalesce(c.quantidade, 0) AS quantidade FROM erp_ven.composicao c"
        "  JOIN erp_ven.produto p ON p.sequencial_produto = c.sequencial_produto AND p.romaneio_composicao = 1"
        " WHERE c.sequencial_produto = :PRODUTO ORDER BY c.sequencial_produto_filho"));
    filhos.ParamByName("PRODUTO")->SetAsLargeInt(item.sequencialProduto);
    filhos.Open();
    struct Busca {
        bool porItem;
        qint64 produto;
        double pesos;
    };
    QList<Busca> buscas;
    const double qtde = item.quantidade.toDouble();
    if (!filhos.IsEmpty()) {
        for (filhos.First(); !filhos.Eof(); filhos.Next())
            buscas << Busca{false, filhos.FieldByName("SEQUENCIAL_PRODUTO_FILHO")->AsLargeInt(),
                            qtde * filhos.FieldByName("QUANTIDADE")->AsFloat()};
    } else {
        buscas << Busca{!item.distribuido, item.sequencialProduto, qtde};
    }
    QList<qint64> lotes;
    Currency bruto, embalagem;
    TQuery l;
    l.SQL.SetText(QString::fromUtf8(SqlLotes));
    for (const Busca &b : buscas) {
        l.Close();
        l.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(item.sequencialRomaneio);
        l.ParamByName("POR_ITEM")->SetAsInteger(b.porItem ? 1 : 0);
        l.ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsLargeInt(item.sequencialItemPedido);
        l.ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(b.produto);
        l.ParamByName("QUANTIDADE_PESOS")->SetAsInteger(int(std::floor(b.pesos + 1e-9)));
        l.Open();
        for (l.First(); !l.Eof(); l.Next()) {
            lotes << l.FieldByName("ID_ITEM_PEDIDO_LOTE")->AsLargeInt();
            bruto += l.FieldByName("PESO")->AsCurrency();
            embalagem += l.FieldByName("PESO_EMBALAGEM")->AsCurrency();
        }
    }
    // No free batch of the product: its substitutes' batches stand in, one per unit.
    if (bruto == Currency()) {
        TQuery similares;
        similares.SQL.SetText(QStringLiteral(
            "SELECT produto_substituido FROM erp_ven.grupo_produto WHERE sequencial_produto = :PRODUTO ORDER BY produto_substituido"));
        similares.ParamByName("PRODUTO")->SetAsLargeInt(item.sequencialProduto);
        similares.Open();
        for (similares.First(); !similares.Eof(); similares.Next()) {
            l.Close();
            l.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(item.sequencialRomaneio);
            l.ParamByName("POR_ITEM")->SetAsInteger(0);
            l.ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsLargeInt(0);
            l.ParamByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(similares.FieldByName("PRODUTO_SUBSTITUIDO")->AsLargeInt());
            l.ParamByName("QUANTIDADE_PESOS")->SetAsInteger(int(std::floor(qtde + 1e-9)));
            l.Open();
            for (l.First(); !l.Eof(); l.Next()) {
                lotes << l.FieldByName("ID_ITEM_PEDIDO_LOTE")->AsLargeInt();
                bruto += l.FieldByName("PESO")->AsCurrency();
                embalagem += l.FieldByName("PESO_EMBALAGEM")->AsCurrency();
            }
        }
    }
    r.pesoBruto = bruto;
    r.pesoLiquido = bruto - embalagem;

    r.idItem = ProximoSequencial(QStringLiteral("erp_ven.sq_item_saida_produto"));
    TQuery ins;
    ins.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
        " valor_unitario, tipo_unidade_medida, desconto, peso, codigo_situacao_tributaria, codigo_natureza_operacao)"
        " VALUES (:ID, :NOTA, :PRODUTO, :QUANTIDADE, :VALOR, :TIPO, :DESCONTO, :PESO, coalesce(:CST::varchar, '040'), :CFOP)"));
    ins.ParamByName("ID")->SetAsLargeInt(r.idItem);
    ins.ParamByName("NOTA")->SetAsLargeInt(item.notaSaida);
    ins.ParamByName("PRODUTO")->SetAsLargeInt(item.sequencialProduto);
    ins.ParamByName("QUANTIDADE")->SetAsCurrency(item.quantidade);
    ins.ParamByName("VALOR")->SetAsCurrency(item.valorUnitario);
    ins.ParamByName("TIPO")->SetAsString(item.tipoUnidade);
    ins.ParamByName("DESCONTO")->SetAsCurrency(item.desconto);
    ins.ParamByName("PESO")->SetAsCurrency(r.pesoLiquido);
    ins.ParamByName("CST")->SetAsVariant(icms.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->AsVariant());
    ins.ParamByName("CFOP")->SetAsVariant(icms.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsVariant());
    ins.ExecSQL();
    // The item's value is kept with it, as the invoice and its NF-e read it.
    TQuery valor;
    valor.SQL.SetText(QStringLiteral(
        "UPDATE erp_ven.item_saida_produto i SET valor_total = erp_ven.valor_item_saida(i) WHERE i.id_item_saida_produto = :ID"));
    valor.ParamByName("ID")->SetAsLargeInt(r.idItem);
    valor.ExecSQL();

    if (!lotes.isEmpty()) {
        QStringList ids;
        for (qint64 id : lotes)
            ids << QString::number(id);
        TQuery marca;
        marca.SQL.SetText(QStringLiteral(
            "UPDATE erp_ven.item_pedido_lote SET distribuido = 1, id_item_saida_produto = :ITEM"
            " WHERE id_item_pedido_lote = ANY (string_to_array(:LOTES, ',')::bigint[])"));
        marca.ParamByName("ITEM")->SetAsLargeInt(r.idItem);
        marca.ParamByName("LOTES")->SetAsString(ids.join(QLatin1Char(',')));
        marca.ExecSQL();
    }
    AtualizaTotais(item.notaSaida, item.freteNota);
    t.Commit();
    return r;
}

void TributaNotaSaida(qint64 notaSaida)
{
    if (notaSaida <= 0)
        return;
    TTransactionScope t(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT erp_ven.pkg_nota_saida__tributacao(CAST(:SEQUENCIAL_NOTA_SAIDA AS bigint))"));
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(notaSaida);
    q.ExecSQL();
    t.Commit();
}

void RemoveItemNotaSaida(qint64 idItemSaidaProduto, Currency freteNota)
{
    TTransactionScope t(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    TQuery nota;
    nota.SQL.SetText(QStringLiteral("SELECT sequencial_nota_saida FROM erp_ven.item_saida_produto WHERE id_item_saida_produto = :ID"));
    nota.ParamByName("ID")->SetAsLargeInt(idItemSaidaProduto);
    nota.Open();
    if (nota.IsEmpty())
        return;
    const qint64 seqNota = nota.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt();
    for (const char *sql : {"UPDATE erp_ven.item_pedido_lote SET distribuido = 0, id_item_saida_produto = NULL"
                            " WHERE id_item_saida_produto = :ID AND distribuido = 1",
                            "DELETE FROM erp_ven.item_saida_produto WHERE id_item_saida_produto = :ID"}) {
        TQuery q;
        q.SQL.SetText(QString::fromLatin1(sql));
        q.ParamByName("ID")->SetAsLargeInt(idItemSaidaProduto);
        q.ExecSQL();
    }
    AtualizaTotais(seqNota, freteNota);
    t.Commit();
}

}  // namespace romaneio
