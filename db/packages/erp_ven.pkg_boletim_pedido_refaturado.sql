-- Stand-in of ERP_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO: what is still to
-- re-invoice of a product of an occurrence report (for a destination client): the report's
-- quantity and weight less what the orders linked to the report (other than p_pedido_refatura)
-- already hold of it, and the gross weight of that rest.
CREATE FUNCTION erp_ven.pkg_boletim_pedido_refaturado__quantidaderefaturamento(
    p_id_boletim_ocorrencia bigint, p_sequencial_produto bigint, p_sequencial_pedido_refatura bigint,
    p_cliente_destino bigint,
    OUT p_quantidade_refaturar numeric, OUT p_peso_refaturar numeric, OUT p_qtde_peso_bruto_refatura numeric)
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_qtde numeric;
  v_peso numeric;
  v_qtde_feita numeric;
  v_peso_feito numeric;
BEGIN
  SELECT coalesce(sum(quantidade), 0), coalesce(sum(peso), 0) INTO v_qtde, v_peso
    FROM erp_ven.boletim_ocorrencia_dev_item
   WHERE id_boletim_ocorrencia_dev = p_id_boletim_ocorrencia AND sequencial_produto = p_sequencial_produto
     AND (p_cliente_destino IS NULL OR coalesce(cliente_destino_refaturamento, p_cliente_destino) = p_cliente_destino);
  SELECT coalesce(sum(coalesce(nullif(i.quantidade_expedido, 0), CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade END, 0)), 0),
         coalesce(sum(coalesce(nullif(i.quantidade_peso, 0), CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade END, 0)), 0)
    INTO v_qtde_feita, v_peso_feito
    FROM erp_ven.boletim_pedido_refaturado b
    JOIN erp_ven.item_pedido i ON i.sequencial_pedido = b.sequencial_pedido
   WHERE b.id_boletim_ocorrencia_dev = p_id_boletim_ocorrencia AND i.sequencial_produto = p_sequencial_produto
     AND b.sequencial_pedido <> coalesce(p_sequencial_pedido_refatura, 0);
  p_quantidade_refaturar := greatest(v_qtde - v_qtde_feita, 0);
  p_peso_refaturar := greatest(v_peso - v_peso_feito, 0);
  p_qtde_peso_bruto_refatura := erp_ven.peso_bruto_produto(p_sequencial_produto, p_peso_refaturar, 0, p_quantidade_refaturar);
END $$;
