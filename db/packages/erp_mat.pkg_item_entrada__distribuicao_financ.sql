-- Moves the financial distribution of an incoming item (its cost-object shares: the same invoice,
-- material and warehouse) by the change of the item's shares of the invoice discount and accessory
-- expenses: the change (expenses new - old, less discount new - old) is split over the shares in
-- proportion to their values, each to the cent (halves away from zero), what rounding leaves going
-- to the last share by key. An item without shares, or whose shares add up to nothing, is left
-- as it is.
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_entrada__atualizar_distribuicao_financ(
    p_item numeric, p_desconto_antigo numeric, p_despesas_antigas numeric, p_desconto_novo numeric,
    p_despesas_novas numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_variacao numeric;
  v_total    numeric;
  v_ultimo   bigint;
  v_resto    numeric;
  v_parte    numeric;
  r          record;
BEGIN
  v_variacao := (coalesce(p_despesas_novas, 0) - coalesce(p_despesas_antigas, 0))
              - (coalesce(p_desconto_novo, 0) - coalesce(p_desconto_antigo, 0));
  IF v_variacao = 0 THEN
    RETURN;
  END IF;
  SELECT sum(o.valor), max(o.id_objeto_custo_item_entrada) INTO v_total, v_ultimo
    FROM erp_mat.item_entrada i
    JOIN erp_mat.objeto_custo_item_entrada o ON o.sequencial_nota_entrada = i.sequencial_nota_entrada
     AND o.codigo_material = i.codigo_material AND o.codigo_almoxarifado = i.codigo_almoxarifado
   WHERE i.sequencial_item_entrada = p_item;
  IF v_total IS NULL OR v_total = 0 THEN
    RETURN;
  END IF;
  v_resto := v_variacao;
  FOR r IN
    SELECT o.id_objeto_custo_item_entrada AS id, coalesce(o.valor, 0) AS valor
      FROM erp_mat.item_entrada i
      JOIN erp_mat.objeto_custo_item_entrada o ON o.sequencial_nota_entrada = i.sequencial_nota_entrada
       AND o.codigo_material = i.codigo_material AND o.codigo_almoxarifado = i.codigo_almoxarifado
     WHERE i.sequencial_item_entrada = p_item
     ORDER BY o.id_objeto_custo_item_entrada
  LOOP
    IF r.id = v_ultimo THEN
      v_parte := v_resto;
    ELSE
      v_parte := round(v_variacao * r.valor / v_total, 2);
    END IF;
    UPDATE erp_mat.objeto_custo_item_entrada SET valor = coalesce(valor, 0) + v_parte
     WHERE id_objeto_custo_item_entrada = r.id;
    v_resto := v_resto - v_parte;
  END LOOP;
END $$;
