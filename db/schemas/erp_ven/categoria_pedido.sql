-- Order categories.
CREATE TABLE erp_ven.categoria_pedido (
  sequencial_categoria_pedido integer PRIMARY KEY,
  descricao                   varchar(60),
  ativa                       integer NOT NULL DEFAULT 1,
  consulta_sit_cliente_sefaz  integer  -- 1 or NULL: the clients of its orders are checked in the registry
);
