-- Financial products offered by a bank (a product at most once per bank).
CREATE SEQUENCE erp_fin.sq_banco_produto_financeiro;
CREATE TABLE erp_fin.banco_produto_financeiro (
  id_banco_produto_financeiro integer PRIMARY KEY,
  id_produto_financeiro       integer NOT NULL,
  codigo_banco                integer NOT NULL,
  UNIQUE (codigo_banco, id_produto_financeiro)
);
