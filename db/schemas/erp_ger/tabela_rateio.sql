-- Rate tables: a named split of an amount over ledger accounts (unified chart) and cost objects.
CREATE TABLE erp_ger.tabela_rateio (
  id_tabela_rateio integer PRIMARY KEY,
  descricao        varchar(100)
);
