-- The incoming invoice that settles a return occurrence report (NOTA_ENTRADA 1 once the supplier's
-- own invoice of the return has come in).
ALTER TABLE erp_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada bigint,
  ADD COLUMN IF NOT EXISTS nota_entrada            integer NOT NULL DEFAULT 0;
