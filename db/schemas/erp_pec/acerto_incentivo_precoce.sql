-- The incentive map of the early-slaughter programme of the settlement of an incoming invoice.
CREATE TABLE erp_pec.acerto_incentivo_precoce (
  sequencial_nota_entrada bigint PRIMARY KEY,
  numero_mapa             varchar(20) NOT NULL
);
