-- Default products of the price-release spreadsheet: always listed there, for every company.
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_liberacao_preco_produto;
CREATE TABLE erp_ven.liberacao_preco_produto (
  id_liberacao_preco_produto bigint PRIMARY KEY,
  sequencial_produto         integer NOT NULL UNIQUE
);
