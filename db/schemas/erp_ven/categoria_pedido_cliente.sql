-- Order categories a client may use ("DEFAULT" 1: the client's default).
CREATE TABLE erp_ven.categoria_pedido_cliente (
  sequencial_categoria_pedido integer NOT NULL,
  codigo_cliente              integer NOT NULL,
  "DEFAULT"                   integer NOT NULL DEFAULT 0,
  PRIMARY KEY (sequencial_categoria_pedido, codigo_cliente)
);
