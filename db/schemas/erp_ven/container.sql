-- Containers of the export orders.
CREATE TABLE IF NOT EXISTS erp_ven.container (
  id_container      bigint PRIMARY KEY,
  sequencial_pedido bigint,
  numero_container  varchar(20)
);
