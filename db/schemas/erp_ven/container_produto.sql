-- Products loaded in an export container.
CREATE TABLE erp_ven.container_produto (
  id_container_produto bigint PRIMARY KEY,
  id_container         bigint,
  sequencial_produto   bigint,
  quantidade           numeric
);
