-- The order items a container carries, with their drawback act and export registration.
CREATE TABLE erp_ven.container_produto (
  id_container_produto   bigint PRIMARY KEY,
  id_container           bigint NOT NULL,
  sequencial_item_pedido bigint NOT NULL,
  numero_drawback        varchar(20),
  registro_exportacao    varchar(30)
);
CREATE INDEX container_produto_item ON erp_ven.container_produto (sequencial_item_pedido);
