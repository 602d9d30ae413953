-- The lines of a rate table, each a percentage of the amount.
CREATE TABLE erp_ger.tabela_rateio_item (
  id_tabela_rateio_item integer PRIMARY KEY,
  id_tabela_rateio      integer NOT NULL,
  codigo_empenho        integer NOT NULL,   -- the account in the unified chart
  codigo_objeto_custo   integer,
  percentual            numeric(9,4) NOT NULL
);
