-- Kinds of entries of the agents' commission current account.
CREATE TABLE erp_fin.especie_comissao (
  id_especie_comissao integer PRIMARY KEY,
  nome                varchar(60)
);
