-- Destination markets of slaughtered animals (products classified "CCO" are sold to one).
CREATE TABLE erp_pec.destino_abate (
  id_destino_abate integer PRIMARY KEY,
  descricao        varchar(60),
  sigla            varchar(10),
  ativo            integer
);
