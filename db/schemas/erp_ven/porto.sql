-- Ports of origin of export orders.
CREATE TABLE erp_ven.porto (
  sequencial_porto integer PRIMARY KEY,
  descricao        varchar(60) NOT NULL,
  uf               varchar(2)
);
