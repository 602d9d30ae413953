-- Trip monitoring of a company (added to the table of the same name): the integration API of each
-- provider (erp_mat.integracao_api) and the company's codes at the providers.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS id_api_carga_pathfind bigint,        -- layout 'P'
  ADD COLUMN IF NOT EXISTS id_api_carga_trafegus bigint,        -- layout 'T'
  ADD COLUMN IF NOT EXISTS codigo_pgr_padrao     varchar(20),   -- the provider's risk-plan code sent with every trip
  ADD COLUMN IF NOT EXISTS id_api_ravex          bigint,        -- layout 'X'
  ADD COLUMN IF NOT EXISTS id_empresa_ravex      bigint,
  ADD COLUMN IF NOT EXISTS id_embarcador_ravex   bigint;
