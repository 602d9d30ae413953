-- Hot carcass weights of a slaughter record, per side.
CREATE TABLE IF NOT EXISTS erp_pec.carcaca_pesagem (
  id_registro_abate bigint PRIMARY KEY,
  peso1             numeric,   -- hot weight of side 1
  peso2             numeric    -- hot weight of side 2
);
