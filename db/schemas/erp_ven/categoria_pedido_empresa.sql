-- The companies allowed to use an order category whose permissao_empresa is 1.
CREATE TABLE erp_ven.categoria_pedido_empresa (
  sequencial_categoria_pedido integer NOT NULL,
  codigo_empresa              integer NOT NULL,
  PRIMARY KEY (sequencial_categoria_pedido, codigo_empresa)
);
