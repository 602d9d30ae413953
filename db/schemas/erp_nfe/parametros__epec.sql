-- The EPEC contingency control of the console: on/off and the minutes between two counts of the
-- company's EPEC invoices still in processing.
ALTER TABLE erp_nfe.parametros
  ADD COLUMN IF NOT EXISTS ativa_controle_epec     integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS controle_epec_intervalo integer DEFAULT 0;
