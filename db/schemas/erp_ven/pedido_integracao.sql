-- Orders handed to an outside route planner: 'P' pending, 'E' sent, 'R' returned.
CREATE TABLE erp_ven.pedido_integracao (
  sequencial_pedido   bigint NOT NULL,
  situacao_integracao varchar(1) NOT NULL DEFAULT 'P'
);
CREATE INDEX pedido_integracao_pedido ON erp_ven.pedido_integracao (sequencial_pedido);
