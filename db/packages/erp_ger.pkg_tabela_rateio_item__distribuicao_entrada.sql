-- INCLUIR_DISTRIBUICAO_ENTRADA of ERP_GER.PKG_TABELA_RATEIO_ITEM: an incoming item's value still to
-- distribute (goods, accessory expenses, IPI, freight and ICMS-ST, less what its lines hold) spread
-- over the lines of the apportionment table by their percentages, each rounded to the cent and the
-- rounding remainder on the last line; one statement, so the lines come all or none.
CREATE OR REPLACE FUNCTION erp_ger.pkg_tabela_rateio_item__incluir_distribuicao_entrada(
    p_id_tabela_rateio numeric, p_codigo_almoxarifado numeric, p_codigo_material numeric, p_sequencial_nota_entrada numeric)
  RETURNS void
  LANGUAGE sql
AS $$
  WITH item AS (
    SELECT coalesce(sum(coalesce(i.valor_mercadoria, 0) + coalesce(i.despesas_acessorias, 0) + coalesce(i.valor_ipi, 0)
                        + coalesce(i.valor_frete, 0) + coalesce(i.valor_icms_st, 0)), 0)
           - coalesce((SELECT sum(o.valor) FROM erp_mat.objeto_custo_item_entrada o
                        WHERE o.sequencial_nota_entrada = p_sequencial_nota_entrada AND o.codigo_material = p_codigo_material
                          AND o.codigo_almoxarifado = p_codigo_almoxarifado), 0) AS valor,
           min(i.sequencial_item_entrada) AS sequencial_item_entrada
      FROM erp_mat.item_entrada i
     WHERE i.sequencial_nota_entrada = p_sequencial_nota_entrada AND i.codigo_material = p_codigo_material
       AND i.codigo_almoxarifado = p_codigo_almoxarifado),
  linhas AS (
    SELECT t.*, round(item.valor * t.percentual / 100, 2) AS parte,
           row_number() OVER (ORDER BY t.id_tabela_rateio_item DESC) = 1 AS ultimo,
           sum(round(item.valor * t.percentual / 100, 2)) OVER () AS soma,
           round(item.valor * sum(t.percentual) OVER () / 100, 2) AS alvo,
           item.sequencial_item_entrada
      FROM erp_ger.tabela_rateio_item t, item
     WHERE t.id_tabela_rateio = p_id_tabela_rateio AND item.valor > 0)
  INSERT INTO erp_mat.objeto_custo_item_entrada (id_objeto_custo_item_entrada, sequencial_nota_entrada, sequencial_item_entrada,
                                                 codigo_material, codigo_almoxarifado, codigo_empenho, codigo_objeto_custo, valor)
  SELECT nextval('erp_mat.sq_objeto_custo_item_entrada'), p_sequencial_nota_entrada, sequencial_item_entrada, p_codigo_material,
         p_codigo_almoxarifado, codigo_empenho, codigo_objeto_custo, CASE WHEN ultimo THEN parte + (alvo - soma) ELSE parte END
    FROM linhas ORDER BY id_tabela_rateio_item
$$;
