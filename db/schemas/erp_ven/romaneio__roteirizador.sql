-- A load list created from a route of the route planner (added to the table of the same name),
-- with the flags such a load list is created with.
ALTER TABLE erp_ven.romaneio
  ADD COLUMN IF NOT EXISTS id_integracao_ravex     varchar(40),  -- the route's id at the planner
  ADD COLUMN IF NOT EXISTS id_retorno_roteirizador bigint,       -- erp_ven.retorno_roteirizador
  ADD COLUMN IF NOT EXISTS vale                    integer,
  ADD COLUMN IF NOT EXISTS sobra                   integer,
  ADD COLUMN IF NOT EXISTS em_expedicao            integer,
  ADD COLUMN IF NOT EXISTS impresso_faturamento    integer,
  ADD COLUMN IF NOT EXISTS impresso_estoque        integer,
  ADD COLUMN IF NOT EXISTS nao_possui_bo           integer,
  ADD COLUMN IF NOT EXISTS nao_possui_cheque       integer,
  ADD COLUMN IF NOT EXISTS pagar_descarga          integer,
  ADD COLUMN IF NOT EXISTS expedicao_palm          integer;
