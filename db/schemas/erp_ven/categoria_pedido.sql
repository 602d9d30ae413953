-- Order categories.
CREATE TABLE erp_ven.categoria_pedido (
  sequencial_categoria_pedido integer PRIMARY KEY,
  descricao                   varchar(60),
  ativa                       integer NOT NULL DEFAULT 1
);
