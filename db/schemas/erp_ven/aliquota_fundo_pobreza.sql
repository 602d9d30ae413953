-- Poverty-fund (FECP) percentage of a destination state for a fiscal classification.
CREATE TABLE erp_ven.aliquota_fundo_pobreza (
  uf                       varchar(2) NOT NULL,
  id_classificacao_fiscal  integer NOT NULL,
  percentual_fundo_pobreza numeric,
  PRIMARY KEY (uf, id_classificacao_fiscal)
);
