#include "OrdemCompraNota.h"
#include "ConsultaNota.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <memory>

namespace notaentrada {

namespace {

// The orders of the invoice supplier's family by document number: K is the supplier's head-office
// CNPJ, else its own; the family has K as CNPJ or head office, or shares K's head office.
const char *kOrdens =
    "WITH nota AS (\n"
    "  SELECT n.sequencial_nota_entrada, n.data_emissao, coalesce(nullif(f.cgc_matriz, ''), f.cgc) AS k\n"
    "    FROM erp_mat.nota_entrada n JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
    "   WHERE n.sequencial_nota_entrada = :N),\n"
    "familia AS (\n"
    "  SELECT f.codigo_fornecedor FROM erp_mat.fornecedor f, nota\n"
    "   WHERE f.cgc = nota.k OR f.cgc_matriz = nota.k\n"
    "      OR f.cgc_matriz = (SELECT m.cgc_matriz FROM erp_mat.fornecedor m WHERE m.cgc = nota.k LIMIT 1)\n"
    "      OR f.cgc = (SELECT m.cgc_matriz FROM erp_mat.fornecedor m WHERE m.cgc = nota.k LIMIT 1))\n"
    "SELECT oc.ano_ordem_compra, oc.numero_ordem_compra, oc.numero_ordem, oc.data_emissao::date AS data_emissao,\n"
    "       oc.codigo_empenho, CASE WHEN oc.numero_processo IS NULL THEN ''\n"
    "                               ELSE coalesce(oc.ano_processo::text || '/', '') || oc.numero_processo END AS processo,\n"
    "       round(coalesce(oc.valor_total, 0) * coalesce(nullif(erp_fin.valor_indice(oc.codigo_indice, nota.data_emissao), 0), 1), 2)\n"
    "         AS valor\n"
    "  FROM erp_mat.ordem_compra oc, nota\n"
    " WHERE trim(oc.numero_ordem) = trim(:DOCUMENTO)\n"
    "   AND oc.codigo_fornecedor IN (SELECT codigo_fornecedor FROM familia)\n";

const char *kPendente =
    "   AND coalesce(oc.enviada, 0) = 1 AND oc.aprovado = 'S' AND oc.data_baixa IS NULL\n"
    "   AND EXISTS (SELECT 1 FROM erp_mat.item_compra ic WHERE ic.ano_ordem_compra = oc.ano_ordem_compra\n"
    "                 AND ic.numero_ordem_compra = oc.numero_ordem_compra AND ic.aprovado = 1\n"
    "                 AND ic.quantidade_recebida < ic.quantidade)\n";

std::optional<OrdemCompra> busca(TDatabase *db, qint64 nota, const QString &documento, bool pendente)
{
    auto q = ConsultaDaNota(db, QString::fromLatin1(kOrdens) + (pendente ? QString::fromLatin1(kPendente) : QString()) +
                              QStringLiteral(" ORDER BY oc.ano_ordem_compra, oc.numero_ordem_compra LIMIT 1"),
                      nota);
    q->ParamByName(QStringLiteral("DOCUMENTO"))->SetAsString(documento);
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    OrdemCompra o;
    o.ano = q->Fields[0]->AsInteger();
    o.numero = q->Fields[1]->AsInteger();
    o.documento = q->Fields[2]->AsString();
    o.emissao = q->Fields[3]->IsNull() ? QDate() : DateTimeToQDate(q->Fields[3]->AsDateTime());
    o.empenho = q->Fields[4]->AsVariant();
    o.processo = q->Fields[5]->AsString();
    o.valor = q->Fields[6]->AsCurrency();
    return o;
}

}  // namespace

std::optional<OrdemCompra> BuscaOrdemPendente(TDatabase *db, qint64 nota, const QString &documento)
{
    return busca(db, nota, documento, true);
}

OrdemCompra VinculaOrdemCompra(TDatabase *db, qint64 nota, const QString &documento)
{
    auto p = ConsultaDaNota(db, QStringLiteral(
        "SELECT coalesce((SELECT max(p.permite_varias_ordens_compra) FROM erp_mat.nota_entrada_parametros p\n"
        "                  WHERE p.codigo_empresa = n.codigo_empresa), 0),\n"
        "       (SELECT count(*) FROM erp_mat.ordem_compra_entregue e WHERE e.sequencial_nota_entrada = n.sequencial_nota_entrada),\n"
        "       coalesce(c.validar_emissao_ordem_compra, 0), n.data_emissao::date\n"
        "  FROM erp_mat.nota_entrada n\n"
        "  LEFT JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
        " WHERE n.sequencial_nota_entrada = :N"), nota);
    p->Open();
    if (p->IsEmpty())
        throw Exception(QStringLiteral("Nota de Entrada não encontrada!"));
    if (p->Fields[0]->AsInteger() == 0 && p->Fields[1]->AsInteger() > 0 && !documento.trimmed().isEmpty())
        throw Exception(QStringLiteral("Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite "
                                       "Várias Ordens de Compra para a mesma nota fiscal. Por favor verifique."));
    if (documento.trimmed().isEmpty())
        throw Exception(QStringLiteral("Ordem de Compra inválida!"));
    const std::optional<OrdemCompra> o = busca(db, nota, documento, false);
    if (!o)
        throw Exception(QStringLiteral("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !"));
    const QDate emissaoNota = p->Fields[3]->IsNull() ? QDate() : DateTimeToQDate(p->Fields[3]->AsDateTime());
    if (p->Fields[2]->AsInteger() == 1 && emissaoNota.isValid() && o->emissao.isValid() && emissaoNota < o->emissao)
        throw Exception(QStringLiteral("A emissão da ordem compra (") + o->emissao.toString(QStringLiteral("dd/MM/yyyy")) +
                        QStringLiteral(") não pode ser maior que a emissão da nota (") +
                        emissaoNota.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(") !"));
    auto i = ConsultaDaNota(db, QStringLiteral(
        "INSERT INTO erp_mat.ordem_compra_entregue (sequencial_nota_entrada, numero_ordem_compra, ano_ordem_compra)\n"
        "VALUES (:N, :NUMERO, :ANO) ON CONFLICT DO NOTHING"), nota);
    i->ParamByName(QStringLiteral("NUMERO"))->SetAsInteger(o->numero);
    i->ParamByName(QStringLiteral("ANO"))->SetAsInteger(o->ano);
    i->ExecSQL();
    return *o;
}

QString SqlPesquisaOrdensCompra()
{
    // The invoice and its supplier's family as the search by number has them. Values in the
    // Brazilian form ("1.234,50") whatever the server's locale.
    const QString ordens = QString::fromLatin1(kOrdens);
    const QString familia = ordens.left(ordens.indexOf(QLatin1String("SELECT oc.ano_ordem_compra")));
    return familia + QStringLiteral(
        "SELECT left(oc.ano_ordem_compra::text || '/' || oc.numero_ordem_compra::text, 12) AS \"Ordem Compra\",\n"
        "       oc.numero_ordem AS \"Documento\", oc.data_emissao::date AS \"Data\", oc.id_integracao AS \"Cód. NIMBI\",\n"
        "       CASE WHEN oc.numero_processo IS NULL THEN ''\n"
        "            ELSE coalesce(oc.ano_processo::text || '/', '') || oc.numero_processo END AS \"Processo Compra\",\n"
        "       oc.previsao_entrega::date AS \"Previsão Entrega\",\n"
        "       greatest(current_date - oc.previsao_entrega::date, 0) AS \"Atraso\",\n"
        "       translate(to_char(coalesce(oc.valor_total, 0) * fator.f, 'FM999,999,999,990.00'), ',.', '.,') AS \"Valor\",\n"
        "       translate(to_char(coalesce((SELECT sum((ic.quantidade - ic.quantidade_recebida) * ic.valor_unitario)\n"
        "                           FROM erp_mat.item_compra ic\n"
        "                          WHERE ic.ano_ordem_compra = oc.ano_ordem_compra\n"
        "                            AND ic.numero_ordem_compra = oc.numero_ordem_compra AND ic.aprovado = 1\n"
        "                            AND ic.quantidade_recebida < ic.quantidade), 0) * fator.f, 'FM999,999,999,990.00'), ',.', '.,')\n"
        "         AS \"Vr.Pendente\",\n"
        "       i.descricao AS \"Índice\", translate(to_char(coalesce(oc.valor_total, 0), 'FM999,999,999,990.00'), ',.', '.,') AS \"Valor Índice\",\n"
        "       left(coalesce((SELECT string_agg(fp.descricao, ', ' ORDER BY pc.data_vencimento)\n"
        "                        FROM erp_mat.pagamento_compra pc\n"
        "                        JOIN erp_mat.forma_pagamento fp ON fp.codigo_forma_pagamento = pc.codigo_forma_pagamento\n"
        "                       WHERE pc.codigo_fornecedor = oc.codigo_fornecedor\n"
        "                         AND pc.numero_processo = oc.numero_processo), ''), 40) AS \"Prazo Pagamento\"\n"
        "  FROM erp_mat.ordem_compra oc\n"
        "  CROSS JOIN nota\n"
        "  LEFT JOIN erp_fin.indice i ON i.codigo_indice = oc.codigo_indice\n"
        "  CROSS JOIN LATERAL (SELECT coalesce(nullif(erp_fin.valor_indice(oc.codigo_indice, nota.data_emissao), 0), 1) AS f) fator\n"
        " WHERE upper(coalesce(oc.numero_ordem, '')) LIKE :WordSearch\n"
        "   AND oc.codigo_fornecedor IN (SELECT codigo_fornecedor FROM familia)\n"
        "   AND oc.codigo_empresa = (SELECT n.codigo_empresa FROM erp_mat.nota_entrada n\n"
        "                             WHERE n.sequencial_nota_entrada = nota.sequencial_nota_entrada)\n"
        "   AND NOT EXISTS (SELECT 1 FROM erp_mat.ordem_compra_entregue e\n"
        "                     JOIN erp_mat.nota_entrada x ON x.sequencial_nota_entrada = e.sequencial_nota_entrada\n"
        "                    WHERE e.ano_ordem_compra = oc.ano_ordem_compra AND e.numero_ordem_compra = oc.numero_ordem_compra\n"
        "                      AND coalesce(x.situacao, 'A') <> 'F')\n") +
        QString::fromLatin1(kPendente) + QStringLiteral(" ORDER BY oc.ano_ordem_compra, oc.numero_ordem_compra");
}

void DesvinculaOrdemCompra(TDatabase *db, qint64 nota, int ano, int numero)
{
    // What the invoice received of the order (its import may have settled it) is taken back.
    auto e = ConsultaDaNota(db, QStringLiteral("SELECT erp_mat.pkg_nota_entrada__estornaordemcompra(:N, :ANO, :NUMERO)"), nota);
    e->ParamByName(QStringLiteral("ANO"))->SetAsInteger(ano);
    e->ParamByName(QStringLiteral("NUMERO"))->SetAsInteger(numero);
    e->Open();
    auto d = ConsultaDaNota(db, QStringLiteral(
        "DELETE FROM erp_mat.ordem_compra_entregue\n"
        " WHERE sequencial_nota_entrada = :N AND ano_ordem_compra = :ANO AND numero_ordem_compra = :NUMERO"), nota);
    d->ParamByName(QStringLiteral("ANO"))->SetAsInteger(ano);
    d->ParamByName(QStringLiteral("NUMERO"))->SetAsInteger(numero);
    d->ExecSQL();
}

}  // namespace notaentrada
