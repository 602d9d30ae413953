#include "TitulosAutomaticosNota.h"

#include "DateTime.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace notaentrada {

namespace {

using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

std::unique_ptr<TQuery> abre(TDatabase *db, const QString &sql, Parametros ps, bool executa = false)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(sql);
    for (const auto &[n, v] : ps)
        q->ParamByName(QString::fromLatin1(n))->SetAsVariant(v);
    if (executa)
        q->ExecSQL();
    else
        q->Open();
    return q;
}

// Half away from zero, to the cent.
Currency centavos(Currency v)
{
    const qint64 r = v.raw();
    return Currency::fromCents(r >= 0 ? (r + 50) / 100 : -((-r + 50) / 100));
}

}  // namespace

std::optional<DescontoContratual> DescontoContratualNota(TDatabase *db, qint64 nota)
{
    auto q = abre(db, QStringLiteral(
        "SELECT n.valor_total,\n"
        "       (SELECT max(coalesce(ip.desconto_contratual, 0)) FROM erp_ven.boletim_ocorrencia_dev b\n"
        "          JOIN erp_ven.boletim_ocorrencia_dev_item bi ON bi.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev\n"
        "          JOIN erp_ven.item_pedido ip ON ip.sequencial_item_pedido = bi.sequencial_item_pedido\n"
        "         WHERE b.sequencial_nota_entrada = n.sequencial_nota_entrada)\n"
        "  FROM erp_mat.nota_entrada n\n"
        "  JOIN erp_ven.parametros p ON p.codigo_empresa = n.codigo_empresa AND p.gera_desc_tit_acordo_comercial = 1\n"
        " WHERE n.sequencial_nota_entrada = :N"), {{"N", nota}});
    if (q->IsEmpty() || q->Fields[1]->IsNull())
        return std::nullopt;
    DescontoContratual d;
    d.taxa = q->Fields[1]->AsCurrency();
    // total x rate / 100, in cents of cents, then to the cent
    const __int128 exato = static_cast<__int128>(q->Fields[0]->AsCurrency().raw()) * d.taxa.raw() / 1000000;
    d.valor = centavos(Currency::fromRaw(static_cast<qint64>(exato)));
    if (!(d.valor > Currency()))
        return std::nullopt;
    return d;
}

QDate DataDescontoContratual(const QDate &vencimento, const QDate &hoje)
{
    return vencimento.isValid() && vencimento > hoje ? vencimento : hoje;
}

bool InsereTituloAutomatico() { return RetornaConfiguracao(QStringLiteral("insere_titulo_automatico_nf")).toInt() == 1; }

bool InsereCustoTituloAutomatico(TDatabase *db, qint64 nota, qint64 titulo)
{
    auto q = abre(db, QStringLiteral(
        "INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_objeto_custo,\n"
        "       codigo_empenho, valor)\n"
        "SELECT nextval('erp_fin.sq_custo_titulo_pagar'), t.sequencial_titulo_pagar, e.codigo_objeto_custo, o.codigo_empenho,\n"
        "       round(((o.valor_total * coalesce(nullif(erp_fin.valor_indice(o.codigo_indice, n.data_emissao), 0), 1))\n"
        "              / n.valor_total) * t.valor, 2)\n"
        "  FROM erp_fin.titulo_pagar t\n"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = :N\n"
        "  JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa\n"
        "  JOIN erp_mat.ordem_compra_entregue oe ON oe.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
        "  JOIN erp_mat.ordem_compra o ON o.ano_ordem_compra = oe.ano_ordem_compra AND o.numero_ordem_compra = oe.numero_ordem_compra\n"
        " WHERE t.sequencial_titulo_pagar = :T AND n.valor_total > 0 AND e.codigo_objeto_custo IS NOT NULL\n"
        "   AND o.codigo_empenho IS NOT NULL\n"
        "   AND (SELECT c.data_sistema_custo_ne FROM erp.config_erp c LIMIT 1) IS NOT NULL AND n.data_entrada IS NOT NULL\n"
        "   AND n.data_entrada >= (SELECT c.data_sistema_custo_ne FROM erp.config_erp c LIMIT 1)\n"
        " ORDER BY o.ano_ordem_compra, o.numero_ordem_compra LIMIT 1"), {{"N", nota}, {"T", titulo}}, true);
    return q->RowsAffected() > 0;
}

void ExcluiTituloProvisorio(TDatabase *db, qint64 titulo)
{
    TTransactionScope t(db);
    for (const char *tabela : {"erp_fin.custo_titulo_pagar", "erp_fin.titulo_pagar"})
        abre(db, QStringLiteral("DELETE FROM %1 WHERE sequencial_titulo_pagar = :T").arg(QLatin1String(tabela)), {{"T", titulo}},
             true);
    t.Commit();
}

void AtualizaImpostoTituloDataPagamento(TDatabase *db, qint64 nota, const QVariant &tributacao, const QVariant &empresa)
{
    TTransactionScope t(db);
    abre(db, QStringLiteral("SELECT erp_fin.pkg_titulo_pagar__atualizaimpostotitulodatapgto(:N, :TRIB, :E)"),
         {{"N", nota}, {"TRIB", tributacao}, {"E", empresa}});
    t.Commit();
}

}  // namespace notaentrada
