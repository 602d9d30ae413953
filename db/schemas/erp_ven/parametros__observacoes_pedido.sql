-- Which of the order's observation texts the order editor shows besides the order's own and the
-- expedition's: 1 shows the invoice-body observation, the billing observation.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS ped_exibir_obs_corpo integer,
  ADD COLUMN IF NOT EXISTS ped_exibir_obs_faturamento integer;
