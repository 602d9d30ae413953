-- Clients.
CREATE TABLE erp_fin.cliente (
  codigo_cliente integer PRIMARY KEY,
  razao_social   varchar(100),
  uf             varchar(2)
);
