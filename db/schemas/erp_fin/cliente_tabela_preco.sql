-- Price tables of a client's own (padrao 1: the client's default table).
CREATE TABLE erp_fin.cliente_tabela_preco (
  codigo_cliente          integer NOT NULL,
  sequencial_tabela_preco integer NOT NULL,
  padrao                  integer,
  PRIMARY KEY (codigo_cliente, sequencial_tabela_preco)
);
