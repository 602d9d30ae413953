-- The purchase orders delivered with each incoming invoice, with the day each order was issued.
CREATE OR REPLACE VIEW erp_mat.v_ordem_compra_entregue AS
SELECT oe.sequencial_nota_entrada, oe.numero_ordem_compra, oe.ano_ordem_compra, oc.data_emissao
  FROM erp_mat.ordem_compra_entregue oe
  LEFT JOIN erp_mat.ordem_compra oc
    ON oc.numero_ordem_compra = oe.numero_ordem_compra AND oc.ano_ordem_compra = oe.ano_ordem_compra;
