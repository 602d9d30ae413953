-- Order categories an agent may use ("DEFAULT" 1: the agent's default).
CREATE TABLE erp_ven.categoria_pedido_representante (
  sequencial_categoria_pedido integer NOT NULL,
  codigo_representante        integer NOT NULL,
  "DEFAULT"                   integer NOT NULL DEFAULT 0,
  PRIMARY KEY (sequencial_categoria_pedido, codigo_representante)
);
