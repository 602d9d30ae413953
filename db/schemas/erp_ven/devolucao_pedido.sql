-- Goods returned from an order (the returned order in sequencial_pedido), as the goods-return
-- wizard records it: the invoice, the reason, the return type ("D" return, "B" bonus, "R"
-- re-invoicing, "Q" weight loss, "O" abatement on another sale) and, for "O", the order whose
-- titles take the abatement.
CREATE SEQUENCE erp_ven.sq_devolucao_pedido;
CREATE TABLE erp_ven.devolucao_pedido (
  id_devolucao_pedido          bigint PRIMARY KEY,
  sequencial_pedido            bigint,
  data_devolucao               timestamp(0),
  sequencial_nota_saida        bigint,
  codigo_motivo_devolucao      integer,
  tipo_devolucao               varchar(1),
  sequencial_pedido_abatimento bigint,
  usuario_criacao              varchar(30)
);
CREATE INDEX devolucao_pedido_pedido ON erp_ven.devolucao_pedido (sequencial_pedido);
