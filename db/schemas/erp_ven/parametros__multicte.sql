-- Multi-CT-e integration of a company (added to the table of the same name): its branch code at
-- the transport-management platform and the integration API row (address and token).
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS codigo_filial_integ_multi_cte varchar(20),
  ADD COLUMN IF NOT EXISTS id_integracao_api_multi_cte   bigint;
