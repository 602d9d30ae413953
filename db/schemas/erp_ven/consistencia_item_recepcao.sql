-- Entry-consistency rows of the boxes shipped for an order (checked at the customer's reception).
CREATE SEQUENCE erp_ven.sq_consistencia_item_recepcao;
CREATE TABLE erp_ven.consistencia_item_recepcao (
  id_consistencia_item_recepcao bigint PRIMARY KEY,
  sequencial_pedido             bigint,
  sequencial_item_pedido        bigint,
  numero_caixa                  varchar(20)
);
CREATE INDEX consistencia_item_recepcao_caixa ON erp_ven.consistencia_item_recepcao (numero_caixa, sequencial_pedido);
