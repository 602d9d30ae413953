-- A state's internal ICMS rate and poverty-fund (FCP) rate, as its law gives them from a date on:
-- the state's general rate (id_classificacao_fiscal null) or the one it sets for a fiscal
-- classification. The destination's share (DIFAL) of a sale to another state's final consumer
-- reads the row in force on the invoice's date; an ICMS group row's rate for the region is used
-- only for a state without one. fundamento names the law.
CREATE TABLE erp_ven.aliquota_interna_uf (
  uf                       varchar(2) NOT NULL,
  id_classificacao_fiscal  integer,
  vigencia_inicial         date NOT NULL,
  aliquota_interna         numeric NOT NULL CHECK (aliquota_interna >= 0 AND aliquota_interna < 100),
  percentual_fundo_pobreza numeric NOT NULL DEFAULT 0 CHECK (percentual_fundo_pobreza >= 0),
  fundamento               varchar(200),
  UNIQUE NULLS NOT DISTINCT (uf, id_classificacao_fiscal, vigencia_inicial)
);
