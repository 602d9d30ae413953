// The print interface of the invoiced-notes panel: the queries the customer layouts read and
// the statements with which they mark what they printed. Every value is a bound parameter.
#include "U_Nota_Faturada.h"

#include "PreparedReuse.h"

namespace {

// The items of invoice :sequencial_nota_saida with their product, client, order, ICMS group (of
// the order's category, else the invoice's, for the client's state region), the weight of their
// batches (the item's own weight without batches) and the fiscal classification.
const char *const kItensBase =
    " FROM erp_ven.item_saida_produto i\n"
    " JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida\n"
    " LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
    " LEFT JOIN erp_ven.pedido ped ON ped.sequencial_pedido = n.sequencial_pedido\n"
    " LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente\n"
    " LEFT JOIN erp_mat.estado uf ON uf.uf = cl.uf\n"
    " LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal\n"
    " LEFT JOIN erp_ven.item_pedido ip ON ip.sequencial_item_pedido = i.sequencial_item_pedido\n"
    " LEFT JOIN LATERAL (SELECT g.* FROM erp_ven.item_grupo_icms g WHERE g.sequencial_grupo_icms = p.sequencial_grupo_icms\n"
    "   AND g.sequencial_categoria_pedido = coalesce(ped.sequencial_categoria_pedido, n.sequencial_categoria_pedido)\n"
    "   AND g.codigo_regiao_uf = uf.codigo_regiao_uf LIMIT 1) g ON true\n"
    " LEFT JOIN LATERAL (SELECT sum(l.peso) AS peso FROM erp_ven.item_saida_produto_lote l\n"
    "   WHERE l.id_item_saida_produto = i.id_item_saida_produto) lote ON true\n";

// Expressions over kItensBase.
const char *const kFreteProduto = "CASE coalesce(p.tipo_frete, 'C') WHEN 'F' THEN 2 WHEN 'S' THEN 3 ELSE 1 END";
const char *const kDescricao =
    "left(CASE WHEN cl.uf = 'EX' THEN coalesce(p.descricao_exportacao, p.nome) ELSE coalesce(p.descricao_faturamento, p.nome) END, 50)";
const char *const kPesoLotes = "coalesce(lote.peso, i.peso, 0)";
const char *const kValorLinha =
    "round(CASE WHEN i.tipo_unidade_medida = 'P' THEN coalesce(i.peso, 0) ELSE coalesce(i.quantidade, 0) END"
    " * (coalesce(i.valor_unitario, 0) - coalesce(i.valor_unitario, 0) * coalesce(i.desconto, 0) / 100), 2)";

QString L(const char *s) { return QString::fromUtf8(s); }

// The printed lines of the meat-packing layouts: the products (kind 1) and the texts printed
// among them (kinds 2 to 13), with the count of lines and the products' total over all of them.
// `ultima` is the last column of the line (its expression over kItensBase, and its name).
QString LinhasNota(const QString &ultimaExpressao, const QString &ultimaColuna)
{
    const QString colunas = QStringLiteral(
        "TIPO, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_REPRESENTANTE, TIPO_FRETE, DESCRICAO, PESO_LIQUIDO,"
        " CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, DESCONTO_SUFRAMA,"
        " ALIQUOTA_ICMS, ALIQUOTA_IPI, VALOR_IPI, CODIGO_CLASSIFICACAO, CLASSIFICACAO_FISCAL, OBSERVACAO_CORPO,"
        " TIPO_UNIDADE_MEDIDA, %1").arg(ultimaColuna);
    // A text line: its kind and text, every product column empty.
    auto texto = [&](int tipo, const QString &expressao, const QString &de, const QString &onde) {
        return QStringLiteral(
                   "SELECT %1, NULL::integer, NULL::varchar, NULL::integer, NULL::integer, %2, NULL::numeric, NULL::varchar,"
                   " NULL::varchar, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric,"
                   " NULL::numeric, NULL::varchar, NULL::varchar, %3, NULL::varchar, NULL %4 AND %5")
            .arg(tipo)
            .arg(QStringLiteral("(%1)::varchar").arg(expressao), tipo >= 4 && tipo <= 6 ? QStringLiteral("(%1)::varchar").arg(expressao)
                                                                                          : QStringLiteral("NULL::varchar"),
                 de, onde);
    };
    const QString nota = QStringLiteral(" FROM erp_mat.nota_saida n WHERE n.sequencial_nota_saida = :sequencial_nota_saida");
    const QString desconto = QStringLiteral(" FROM erp_mat.nota_saida n JOIN erp_mat.nota_saida_desconto d ON d.sequencial_nota_saida ="
                                            " n.sequencial_nota_saida WHERE n.sequencial_nota_saida = :sequencial_nota_saida");
    const QString percentual = QStringLiteral(
        "to_char(coalesce(d.percentual, round(d.valor * 100 / nullif(n.total_produtos, 0), 2), 0), 'FM9990.00')");
    QStringList partes;
    partes << QStringLiteral(
                  "SELECT 1, i.sequencial_produto, p.codigo_produto, ped.codigo_representante, %1, %2, %3,"
                  " coalesce(i.codigo_situacao_tributaria, g.codigo_situacao_tributaria), p.codigo_unidade_medida, i.quantidade,"
                  " i.valor_unitario, round(%3 * coalesce(i.valor_unitario, 0), 2), g.desconto_suframa,"
                  " coalesce(i.aliquota_icms, g.aliquota_icms), p.aliquota_ipi,"
                  " round(round(%3 * coalesce(i.valor_unitario, 0), 2) * coalesce(p.aliquota_ipi, 0) / 100, 2),"
                  " cf.codigo_classificacao, cf.codigo_ncm, NULL::varchar, i.tipo_unidade_medida, %4 %5"
                  " WHERE i.sequencial_nota_saida = :sequencial_nota_saida")
                  .arg(L(kFreteProduto), L(kDescricao), L(kPesoLotes), ultimaExpressao, L(kItensBase));
    partes << texto(2, QStringLiteral("CASE WHEN d.tipo = 'PR' THEN 'DESCONTO PROMOCIONAL.....:  ' ELSE 'DESCONTO CONCEDIDO.......:  ' END || ")
                           + percentual,
                    desconto, QStringLiteral("d.tipo NOT IN ('ES', 'SF', 'IC', 'SP', 'SC')"));
    partes << texto(3, QStringLiteral("'NUMERO DO LACRE..........:  ' || r.numero_lacre"),
                    QStringLiteral(" FROM erp_mat.nota_saida n JOIN erp_ven.romaneio r ON r.sequencial_romaneio = n.sequencial_romaneio"
                                   " WHERE n.sequencial_nota_saida = :sequencial_nota_saida"),
                    QStringLiteral("coalesce(trim(r.numero_lacre), '0') NOT IN ('0', '')"));
    for (int peca = 0; peca < 3; ++peca)
        partes << texto(4 + peca, QStringLiteral("substr(n.observacoes_corpo, %1, 130)").arg(1 + 130 * peca), nota,
                        QStringLiteral("length(n.observacoes_corpo) > %1").arg(130 * peca));
    partes << texto(7, QStringLiteral("pa.observacao_local_entrega"),
                    nota.left(nota.indexOf(QStringLiteral(" WHERE"))) +
                        QStringLiteral(" JOIN erp_ven.parametros pa ON pa.codigo_empresa = n.codigo_empresa"
                                       " WHERE n.sequencial_nota_saida = :sequencial_nota_saida"),
                    QStringLiteral("coalesce(trim(pa.observacao_local_entrega), '') <> ''"));
    const QString local = QStringLiteral(
        " FROM erp_mat.nota_saida n JOIN erp_ven.pedido ped ON ped.sequencial_pedido = n.sequencial_pedido"
        " JOIN erp_fin.local_entrega le ON le.sequencial_local_entrega = ped.sequencial_local_entrega"
        " LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = le.codigo_cliente"
        " WHERE n.sequencial_nota_saida = :sequencial_nota_saida");
    partes << texto(8, QStringLiteral("'Local de Entrega: ' || coalesce(cl.nome_fantazia, cl.razao_social, '') || ' Endereco: ' ||"
                                      " trim(coalesce(le.endereco, '') || ' ' || coalesce(le.numero, ''))"),
                    local, QStringLiteral("true"));
    partes << texto(9, QStringLiteral("'Bairro: ' || coalesce(le.bairro, '') || ' Cidade: ' || coalesce(le.cidade, '') || ' Cep: ' ||"
                                      " coalesce(le.cep, '') || ' UF: ' || coalesce(le.uf, '')"),
                    local, QStringLiteral("true"));
    partes << texto(10, QStringLiteral("'Desconto Referente ICMS Suframa'"), desconto, QStringLiteral("d.tipo = 'SF'"));
    partes << texto(11, QStringLiteral("'ICMS DISPENSADO'"), desconto, QStringLiteral("d.tipo = 'IC'"));
    partes << texto(12, QStringLiteral("'Desconto Referente PIS Suframa: ' || ") + percentual, desconto, QStringLiteral("d.tipo = 'SP'"));
    partes << texto(13, QStringLiteral("'Desconto Referente Cofins Suframa: ' || ") + percentual, desconto,
                    QStringLiteral("d.tipo = 'SC'"));
    return QStringLiteral("/*PRG#4492*/ SELECT x.*, count(*) OVER () AS QUANTIDADE_REGISTROS,"
                          " sum(x.TOTAL_ITEM) OVER () AS TOTAL_PRODUTOS FROM (\n%1\n) x (%2)"
                          " ORDER BY x.TIPO, x.CODIGO_PRODUTO, x.DESCRICAO")
        .arg(partes.join(QStringLiteral("\nUNION ALL\n")), colunas);
}

// The duplicata statements: one row per receivable title of the invoices (the layouts add their
// "and nf.sequencial_nota_saida in (...)" condition). `numero` is the printed title number.
QString Duplicatas(const QString &numero)
{
    return QStringLiteral(
               "/*PRG#4492*/ SELECT tit.sequencial_titulo_receber, tit.data_emissao, %1 AS numero_titulo,\n"
               " CASE WHEN e.impressao_vencimento_fat = 'O' THEN tit.data_vencimento_original ELSE tit.data_vencimento END AS data_vencimento,\n"
               " tit.desconto, tit.valor, tit.data_desconto, nf.sequencial_nota_saida, nf.nota_saida, cli.razao_social,\n"
               " trim(coalesce(cli.endereco, '') || ' ' || coalesce(cli.numero, '')) AS endereco, cli.cep, cli.cgc,\n"
               " cli.inscricao_estadual, cli.cidade AS descricao, cli.uf, cli.bairro\n"
               "FROM erp_mat.nota_saida nf\n"
               "JOIN erp_fin.relacionamento_titulo_receber r ON r.sequencial_nota_saida = nf.sequencial_nota_saida\n"
               " OR (r.sequencial_nota_saida IS NULL AND r.sequencial_pedido = nf.sequencial_pedido)\n"
               "JOIN erp_fin.titulo_receber tit ON tit.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
               "LEFT JOIN erp_fin.especie_cobranca e ON e.id_especie_cobranca = tit.id_especie_cobranca\n"
               "JOIN erp_fin.cliente cli ON cli.codigo_cliente = nf.codigo_cliente\n"
               "WHERE 1 = 1")
        .arg(numero);
}

// The write-back: one statement, so that the invoice, its order, its titles and the company's
// last printed number change together or not at all.
QString AtualizaImpressao(const QString &serie, const QString &especie, const char *modo)
{
    return QStringLiteral("/*PRG#4492*/ SELECT erp_ven.pkg_nota_saida__atualiza_impressao(:nota::numeric, "
                          ":sequencial_nota_saida::numeric, :sequencial_pedido::numeric, %1, %2, %3, '%4')")
        .arg(modo[0] == 'T' ? QStringLiteral("NULL") : QStringLiteral(":empresa::numeric"), serie, especie, QLatin1String(modo));
}

}  // namespace

void TF_Nota_Faturada::PreparaInterfaceImpressao()
{
    // Each query is opened for every invoice of a run: prepared once it has run.
    auto define = [](TQuery &q, const char *nome, const QString &sql) {
        q.SetName(QString::fromLatin1(nome));
        q.SQL.SetText(sql);
        PrepareOnReuse(q);
    };
    const QString base = L(kItensBase);
    define(Q_Item_Nota, "Q_Item_Nota",
           QStringLiteral("/*PRG#4492*/ SELECT p.codigo_produto AS CODIGO_PRODUTO, %1 AS tipo_frete, %2 AS DESCRICAO,"
                          " %3 AS PESO_LIQUIDO, coalesce(i.codigo_situacao_tributaria, g.codigo_situacao_tributaria) AS"
                          " CODIGO_SITUACAO_TRIBUTARIA, p.codigo_unidade_medida AS CODIGO_UNIDADE_MEDIDA, i.quantidade AS QUANTIDADE,"
                          " i.valor_unitario AS VALOR_UNITARIO, round(%3 * coalesce(i.valor_unitario, 0), 2) AS TOTAL_ITEM,"
                          " coalesce(g.aliquota_icms, i.aliquota_icms) AS ALIQUOTA_ICMS,"
                          " round(round(%3 * coalesce(i.valor_unitario, 0), 2) * coalesce(p.aliquota_ipi, 0) / 100, 2) AS VALOR_IPI,"
                          " p.aliquota_ipi AS ALIQUOTA_IPI, cf.codigo_ncm AS NBM, cf.codigo_classificacao AS Codigo_Classificacao,"
                          " cf.codigo_ncm AS Classificacao_Fiscal %4 WHERE i.sequencial_nota_saida = :sequencial_nota_saida"
                          " ORDER BY p.codigo_produto, i.id_item_saida_produto")
               .arg(L(kFreteProduto), L(kDescricao), L(kPesoLotes), base));
    define(Q_Item_Nota_Frig, "Q_Item_Nota_Frig",
           LinhasNota(QStringLiteral("ip.unidade_medida_faturamento"), QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM")));
    define(Q_Item_Nota_Geral, "Q_Item_Nota_Geral",
           LinhasNota(QStringLiteral("i.codigo_natureza_operacao"), QStringLiteral("CODIGO_NATUREZA_OPERACAO")));
    define(Q_Item_Nota_Harvesto, "Q_Item_Nota_Harvesto", Q_Item_Nota_Geral.SQL.Text());
    define(Q_Item_Nota_MetodoC, "Q_Item_Nota_MetodoC",
           QStringLiteral("/*PRG#4492*/ SELECT count(*) OVER () AS QUANTIDADE_REGISTROS, p.codigo_produto AS CODIGO_PRODUTO,"
                          " %1 AS tipo_frete, %2 AS DESCRICAO, coalesce(i.peso, 0) AS PESO_LIQUIDO,"
                          " coalesce(i.codigo_situacao_tributaria, g.codigo_situacao_tributaria) AS CODIGO_SITUACAO_TRIBUTARIA,"
                          " p.codigo_unidade_medida AS CODIGO_UNIDADE_MEDIDA, i.quantidade AS QUANTIDADE,"
                          " i.valor_unitario AS VALOR_UNITARIO, %3 AS TOTAL_ITEM, coalesce(i.aliquota_icms, g.aliquota_icms) AS ALIQUOTA_ICMS,"
                          " cf.codigo_ncm AS NBM, cf.codigo_ncm AS CODIGO_NCM, p.aliquota_ipi,"
                          " round(%3 * coalesce(p.aliquota_ipi, 0) / 100, 2) AS valor_ipi, cf.codigo_classificacao AS Codigo_Classificacao,"
                          " cf.codigo_ncm AS Classificacao_Fiscal, sum(%3) OVER () AS total_produtos %4"
                          " WHERE i.sequencial_nota_saida = :sequencial_nota_saida ORDER BY p.codigo_produto, i.id_item_saida_produto")
               .arg(L(kFreteProduto), L(kDescricao), L(kValorLinha), base));
    const QString baseSeq = QString(base).replace(QStringLiteral(":sequencial_nota_saida"), QStringLiteral(":SEQ_NOTA"));
    // The same items taxed for the invoice's destination: the state of the rural property the
    // invoice is delivered to, else the client's.
    const QString destino = QStringLiteral(
        " LEFT JOIN erp_coop.propriedade_rural pr ON pr.id_propriedade_rural = n.id_propriedade_rural\n"
        " LEFT JOIN erp_mat.estado uf ON uf.uf = coalesce(pr.uf, cl.uf)\n");
    const QString baseDestino = QString(baseSeq).replace(QStringLiteral(" LEFT JOIN erp_mat.estado uf ON uf.uf = cl.uf\n"), destino);
    define(Q_Item_Nota_Valdrino, "Q_Item_Nota_Valdrino",
           QStringLiteral("/*PRG#4492*/ SELECT g.observacao AS OBSERVACAO, i.id_item_saida_produto AS ID_ITEM_SAIDA_PRODUTO,"
                          " i.sequencial_produto AS SEQUENCIAL_PRODUTO, i.quantidade AS QUANTIDADE, i.valor_unitario AS VALOR_UNITARIO,"
                          " i.desconto AS DESCONTO, p.codigo_produto AS CODIGO_PRODUTO, i.sequencial_item_pedido AS SEQUENCIAL_ITEM_PEDIDO,"
                          " gp.codigo_grupo AS CODIGO_GRUPO, %1 AS NOME_PRODUTO, cf.codigo_ncm AS CLASSIFICACAO_FISCAL,"
                          " p.codigo_unidade_medida AS CODIGO_UNIDADE_MEDIDA, p.sequencial_grupo_icms AS SEQUENCIAL_GRUPO_ICMS,"
                          " coalesce(i.aliquota_icms, g.aliquota_icms) AS ALIQUOTA_ICMS, p.aliquota_ipi AS ALIQUOTA_IPI,"
                          " round(%2 * coalesce(p.aliquota_ipi, 0) / 100, 2) AS VALOR_IPI, %3 AS PESO_LIQUIDO,"
                          " coalesce(i.codigo_situacao_tributaria, g.codigo_situacao_tributaria) AS CODIGO_SITUACAO_TRIBUTARIA,"
                          " %2 AS VALOR_TOTAL_PRODUTO %4 LEFT JOIN erp_ven.grupo_produto_venda gp ON gp.sequencial_grupo_produto_venda ="
                          " p.sequencial_grupo_produto_venda WHERE i.sequencial_nota_saida = :SEQ_NOTA ORDER BY p.codigo_produto,"
                          " i.id_item_saida_produto")
               .arg(L(kDescricao), L(kValorLinha), L(kPesoLotes), baseSeq));
    // ICMS substitution of a line: total = quantity × unit value less the item discount, rounded;
    // ROUND(total × (1 + margin) × (1 − substitution reduction) × (1 − proportional annulment)
    // × internal rate − total × rate, 2); 0 without substitution (no margin).
    const QString total = QStringLiteral("round(coalesce(i.quantidade, 0) * (coalesce(i.valor_unitario, 0) - coalesce(i.valor_unitario, 0)"
                                         " * coalesce(i.desconto, 0) / 100), 2)");
    // The products, then the discounts, the ICMS groups' observations and the invoice's
    // observation (those rows with no product, ID_ITEM_SAIDA_PRODUTO 0).
    const QString substituicao = QStringLiteral(
        "CASE WHEN g.margem_substituicao IS NULL THEN 0 ELSE round(%1 * (1 + g.margem_substituicao / 100)"
        "   * (1 - coalesce(g.reducao_substituicao, 0) / 100) * (1 - coalesce(g.anulacao_proporcional, 0) / 100)"
        "   * coalesce(g.aliquota_icms_interna, 0) / 100 - %1 * coalesce(i.aliquota_icms, g.aliquota_icms, 0) / 100, 2) END").arg(total);
    const QString semProduto = QStringLiteral(
        "0::bigint, NULL::bigint, NULL::varchar, %1, NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar, NULL::varchar,"
        " NULL::numeric, %2, NULL::numeric, %3, %3, NULL::numeric, 0::numeric, %4, NULL::varchar, NULL::varchar");
    // The product's observation followed by the first 100 characters of the lots the item took.
    const QString observacaoProduto = QStringLiteral(
        "nullif(trim(concat_ws(' ', nullif(trim(p.observacao), ''), left((SELECT string_agg(DISTINCT l.id_lote, ', ')"
        " FROM erp_ven.item_pedido_lote l WHERE l.id_item_saida_produto = i.id_item_saida_produto), 100))), '')::varchar");
    define(Q_Item_Pedido, "Q_Item_Pedido",
           QStringLiteral("/*PRG#4492*/ SELECT ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME_PRODUTO, DESCRICAO_GRUPO,"
                          " DESCRICAO_LINHA, NOME_LINHA, CLASSIFICACAO_FISCAL, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, DESCONTO,"
                          " VALOR_TOTAL, VALOR_TOTAL_PRODUTO, ALIQUOTA_ICMS, VALOR_SUBSTITUICAO, OBSERVACAO, CODIGO_SITUACAO_TRIBUTARIA,"
                          " OBSERVACAO_PRODUTO FROM ("
                          "SELECT 1 AS ORDEM, i.id_item_saida_produto AS ID_ITEM_SAIDA_PRODUTO, i.sequencial_produto::bigint AS SEQUENCIAL_PRODUTO,"
                          " p.codigo_produto::varchar AS CODIGO_PRODUTO, (%1)::varchar AS NOME_PRODUTO, gp.descricao::varchar AS DESCRICAO_GRUPO,"
                          " li.descricao::varchar AS DESCRICAO_LINHA, li.descricao::varchar AS NOME_LINHA, cf.codigo_ncm::varchar AS CLASSIFICACAO_FISCAL,"
                          " p.codigo_unidade_medida::varchar AS CODIGO_UNIDADE_MEDIDA, i.quantidade AS QUANTIDADE,"
                          " i.valor_unitario AS VALOR_UNITARIO, i.desconto AS DESCONTO, %2 AS VALOR_TOTAL, %2 AS VALOR_TOTAL_PRODUTO,"
                          " coalesce(i.aliquota_icms, g.aliquota_icms, 0) AS ALIQUOTA_ICMS, %4 AS VALOR_SUBSTITUICAO, NULL::varchar AS OBSERVACAO,"
                          " coalesce(i.codigo_situacao_tributaria, g.codigo_situacao_tributaria)::varchar AS CODIGO_SITUACAO_TRIBUTARIA,"
                          " %8 AS OBSERVACAO_PRODUTO %3"
                          " LEFT JOIN erp_ven.grupo_produto_venda gp ON gp.sequencial_grupo_produto_venda = p.sequencial_grupo_produto_venda"
                          " LEFT JOIN erp_ven.linha li ON li.sequencial_linha = p.sequencial_linha"
                          " WHERE i.sequencial_nota_saida = :SEQ_NOTA"
                          " UNION ALL SELECT 2, %5 FROM erp_mat.nota_saida_desconto d WHERE d.sequencial_nota_saida = :SEQ_NOTA"
                          " UNION ALL SELECT DISTINCT 3, %6 %3 WHERE i.sequencial_nota_saida = :SEQ_NOTA AND coalesce(g.observacao, '') <> ''"
                          " UNION ALL SELECT 4, %7 FROM erp_mat.nota_saida n WHERE n.sequencial_nota_saida = :SEQ_NOTA"
                          " AND coalesce(n.observacoes, '') <> '') x ORDER BY ORDEM, DESCRICAO_GRUPO, DESCRICAO_LINHA, CODIGO_PRODUTO, OBSERVACAO")
               .arg(L(kDescricao), total, baseDestino, substituicao,
                    semProduto.arg(QStringLiteral("(CASE d.tipo WHEN 'PR' THEN 'DESCONTO PROMOCIONAL' WHEN 'ES' THEN '(#) DESCONTO ESPECIAL'"
                                                  " WHEN 'CO' THEN 'DESCONTO CONCEDIDO' ELSE 'DESCONTO PROMOCIONAL **' END)::varchar"),
                                   QStringLiteral("d.percentual"), QStringLiteral("d.valor"), QStringLiteral("NULL::varchar")),
                    semProduto.arg(QStringLiteral("NULL::varchar"), QStringLiteral("NULL::numeric"), QStringLiteral("0::numeric"),
                                   QStringLiteral("('(' || g.sequencial_grupo_icms || ') ' || g.observacao)::varchar")),
                    semProduto.arg(QStringLiteral("NULL::varchar"), QStringLiteral("NULL::numeric"), QStringLiteral("0::numeric"),
                                   QStringLiteral("n.observacoes::varchar")),
                    observacaoProduto));
    const QString vencimento = QStringLiteral(
        "CASE WHEN e.impressao_vencimento_fat = 'O' THEN coalesce(t.data_vencimento_original, t.data_vencimento) ELSE t.data_vencimento END");
    define(Q_Fatura, "Q_Fatura",
           QStringLiteral("/*PRG#4492*/ SELECT t.numero_titulo, %1 AS data_vencimento, t.valor"
                          " FROM erp_fin.relacionamento_titulo_receber r JOIN erp_fin.titulo_receber t"
                          " ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
                          " LEFT JOIN erp_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca"
                          " WHERE r.sequencial_nota_saida = :sequencial_nota_saida ORDER BY 2, t.numero_titulo")
               .arg(vencimento));
    define(Q_TituloNota, "Q_TituloNota",
           QStringLiteral("/*PRG#4492*/ SELECT count(*) OVER () AS TOTAL_TITULOS, t.numero_titulo AS NUMERO_TITULO,"
                          " t.valor AS VALOR_PARCELA, sum(t.valor) OVER () AS VALOR,"
                          " CASE WHEN c.vencimento_nota = 'A' THEN 'C/APRES.' ELSE to_char(t.data_vencimento, 'DD/MM/YYYY') END AS VENCIMENTO"
                          " FROM erp_mat.nota_saida n JOIN erp_fin.relacionamento_titulo_receber r ON r.sequencial_pedido = n.sequencial_pedido"
                          " JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
                          " LEFT JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido"
                          " WHERE n.sequencial_nota_saida = :sequencial_nota_saida"
                          " AND (t.numero_titulo = n.nota_saida::text OR t.numero_titulo LIKE n.nota_saida::text || '-%')"
                          " ORDER BY t.data_vencimento, t.numero_titulo"));
    define(Q_Frete, "Q_Frete",
           QStringLiteral("/*PRG#4492*/ SELECT n.codigo_cliente AS CODIGO_CLIENTE, f.frete AS FRETE, f.aliquota_icms AS ALIQUOTA_ICMS,"
                          " f.tipo_frete FROM erp_mat.nota_saida n JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente"
                          " JOIN erp_ven.preco_frete_cidade f ON f.codigo_empresa = n.codigo_empresa AND f.id_cidade = cl.codigo_cidade"
                          " WHERE n.sequencial_nota_saida = :sequencial_nota_saida AND f.tipo_frete = :tipo_frete"));
    // The ICMS-group observations of the invoice's items, distinct.
    auto observacoesGrupo = [&](const QString &expressao, const QString &parametro) {
        return QStringLiteral("SELECT DISTINCT %1 AS OBSERVACAO %2 WHERE i.sequencial_nota_saida = %3 AND coalesce(g.observacao, '') <> ''")
            .arg(expressao, QString(base).replace(QStringLiteral(":sequencial_nota_saida"), parametro), parametro);
    };
    define(Q_Observacao, "Q_Observacao",
           QStringLiteral("/*PRG#4492*/ SELECT OBSERVACAO FROM (SELECT 1 AS ordem, o.OBSERVACAO FROM (%1) o UNION ALL SELECT 2,"
                          " left(n.observacoes, 145) FROM erp_mat.nota_saida n WHERE n.sequencial_nota_saida = :sequencial_nota_saida"
                          " AND coalesce(n.observacoes, '') <> '') x ORDER BY ordem, OBSERVACAO")
               .arg(observacoesGrupo(QStringLiteral("left(replace(replace(g.observacao, chr(13), ''), chr(10), ' '), 145)"),
                                     QStringLiteral(":sequencial_nota_saida"))));
    define(Q_Observacao_MetodoC, "Q_Observacao_MetodoC",
           QStringLiteral("/*PRG#4492*/ ") + observacoesGrupo(QStringLiteral("left(replace(g.observacao, chr(13), ''), 450)"),
                                                             QStringLiteral(":sequencial_nota_saida")));
    define(Q_ObservacaoMarchant, "Q_ObservacaoMarchant",
           QStringLiteral("/*PRG#4492*/ ") + observacoesGrupo(QStringLiteral("left(g.observacao, 145)"), QStringLiteral(":sequencial_nota_saida")));
    // The ICMS-group observations of the invoice's destination, the invoice's observations, the
    // PIS/COFINS note when a product's classification pays them by substitution (situation 05),
    // and for each product with ICMS-ST its base and the retained ICMS.
    const QString valorCasmelo = QStringLiteral("translate(to_char(%1, '99990.99'), '.', ',')");
    const QString baseSubstituicao = QStringLiteral(
        "round(%1 * (1 + g.margem_substituicao / 100) * (1 - coalesce(g.reducao_substituicao, 0) / 100)"
        " * (1 - coalesce(g.anulacao_proporcional, 0) / 100), 2)").arg(total);
    define(Q_Obs_Casmelo, "Q_Obs_Casmelo",
           QStringLiteral("/*PRG#4492*/ SELECT OBSERVACAO FROM (SELECT DISTINCT 1 AS ordem, ('(' || g.sequencial_grupo_icms || ') '"
                          " || g.observacao)::varchar AS OBSERVACAO %1 WHERE i.sequencial_nota_saida = :SEQ_NOTA"
                          " AND coalesce(g.observacao, '') <> '' UNION ALL SELECT 2, n.observacoes FROM erp_mat.nota_saida n"
                          " WHERE n.sequencial_nota_saida = :SEQ_NOTA AND trim(coalesce(n.observacoes, '')) <> ''"
                          " UNION ALL SELECT DISTINCT 3, '* Pis e Cofins recolhido antecipado conf. Lei 10.147/00' %1"
                          " WHERE i.sequencial_nota_saida = :SEQ_NOTA AND cf.codigo_situacao_pis_cofins = '05'"
                          " UNION ALL SELECT 4, 'PRODUTO ' || p.codigo_produto || rpad('[' || coalesce(p.descricao_faturamento, p.nome) || ']', 35)"
                          " || '  B.C.S.T.: ' || %2 || '    ICMS ST RETIDO: ' || %3 %1"
                          " WHERE i.sequencial_nota_saida = :SEQ_NOTA AND g.margem_substituicao IS NOT NULL"
                          " GROUP BY p.codigo_produto, p.descricao_faturamento, p.nome) x ORDER BY ordem, OBSERVACAO")
               .arg(baseDestino, valorCasmelo.arg(QStringLiteral("sum(%1)").arg(baseSubstituicao)),
                    valorCasmelo.arg(QStringLiteral("sum(%1)").arg(substituicao))));
    define(Q_Resumo, "Q_Resumo",
           QStringLiteral("/*PRG#4492*/ SELECT CASE WHEN t.codigo_natureza_operacao = trunc(t.codigo_natureza_operacao)"
                          " THEN to_char(t.codigo_natureza_operacao, 'FM9999') ELSE to_char(t.codigo_natureza_operacao, 'FM9999.9') END"
                          " AS CODIGO_NATUREZA_OPERACAO, t.base_calculo AS BASE_CALCULO, t.aliquota AS ALIQUOTA,"
                          " t.imposto_debitado AS IMPOSTO_DEBITADO, left(t.observacao, 20) AS OBSERVACAO, count(*) OVER () AS CONTADOR"
                          " FROM erp_fis.tributacao_saida t WHERE t.sequencial_nota_saida = :sequencial_nota_saida"
                          " AND t.tipo_imposto = 1 AND t.tipo_tributacao = 1 ORDER BY t.codigo_natureza_operacao, t.aliquota"));
    define(Q_PesoNota, "Q_PesoNota",
           QStringLiteral("/*PRG#4492*/ SELECT coalesce(sum(i.peso), 0) AS PESO_LIQUIDO,"
                          " coalesce(sum(coalesce(i.peso, 0) + coalesce(em.peso, 0) * coalesce(i.quantidade, 0)), 0) AS PESO_BRUTO"
                          " FROM erp_ven.item_saida_produto i LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                          " LEFT JOIN erp_ven.embalagem em ON em.sequencial_embalagem = p.sequencial_embalagem"
                          " WHERE i.sequencial_nota_saida = :sequencial_nota_saida"));
    define(Q_Nota_Farinha, "Q_Nota_Farinha",
           QStringLiteral("/*PRG#4492*/ SELECT sum(round(coalesce(i.valor_unitario, 0) * coalesce(i.peso, 0), 2)) AS total,"
                          " coalesce(i.aliquota_icms, 0) AS aliquota, %1 AS tipo_frete, count(*) OVER () AS contador"
                          " FROM erp_ven.item_saida_produto i LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                          " WHERE i.sequencial_nota_saida = :sequencial_nota_saida GROUP BY 2, 3 ORDER BY 2, 3")
               .arg(L(kFreteProduto)));
    define(Q_VerificaPauta, "Q_VerificaPauta",
           QStringLiteral("/*PRG#4492*/ SELECT preco FROM erp_ven.item_preco WHERE sequencial_produto = :sequencial_produto"
                          " AND sequencial_tabela_preco = :sequencial_tabela_preco AND preco > 0"));
    define(Q_VerificaReducao, "Q_VerificaReducao",
           QStringLiteral("/*PRG#4492*/ SELECT g.aliquota_icms AS aliquota, g.aliquota_reducao AS reducao FROM erp_ven.pedido ped"
                          " JOIN erp_ven.produto p ON p.sequencial_produto = :sequencial_produto"
                          " JOIN erp_fin.cliente cl ON cl.codigo_cliente = ped.codigo_cliente JOIN erp_mat.estado uf ON uf.uf = cl.uf"
                          " JOIN erp_ven.item_grupo_icms g ON g.sequencial_grupo_icms = p.sequencial_grupo_icms"
                          " AND g.sequencial_categoria_pedido = ped.sequencial_categoria_pedido AND g.codigo_regiao_uf = uf.codigo_regiao_uf"
                          " WHERE ped.sequencial_pedido = :sequencial_pedido LIMIT 1"));
    define(Q_PesquisaEmpresa, "Q_PesquisaEmpresa",
           QStringLiteral("/*PRG#4492*/ SELECT e.codigo_empresa AS CODIGO_EMPRESA, e.uf AS UF_EMPRESA, cl.uf AS UF_NOTA"
                          " FROM erp_fis.empresa e LEFT JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = :sequencial_nota_saida"
                          " LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente WHERE e.codigo_empresa = :codigo_empresa"));
    define(Q_VerificaDistribuicao, "Q_VerificaDistribuicao",
           QStringLiteral("/*PRG#4492*/ SELECT CASE WHEN max(distribuir) = 'C' THEN 1 ELSE 0 END AS QUANTIDADE FROM erp_ven.romaneio"
                          " WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    define(Q_Impressao_Duplicata_MetodoC, "Q_Impressao_Duplicata_MetodoC", Duplicatas(QStringLiteral("tit.numero_titulo")));
    define(Q_Duplicata_Marchant, "Q_Duplicata_Marchant", Duplicatas(QStringLiteral("nf.nota_saida || '-1'")));
    define(Q_Atualiza_Nota, "Q_Atualiza_Nota", AtualizaImpressao(QStringLiteral("NULL"), QStringLiteral("NULL"), "N"));
    define(Q_Atualiza_NotaC, "Q_Atualiza_NotaC", AtualizaImpressao(QStringLiteral(":serie"), QStringLiteral(":especie"), "C"));
    define(Q_Atualiza_Titulo, "Q_Atualiza_Titulo", AtualizaImpressao(QStringLiteral("NULL"), QStringLiteral("NULL"), "T"));
}
