-- What the incoming-invoice editor reads of an occurrence report: its date, customer and company,
-- and whether an incoming invoice already brings its goods back (NOTA_ENTRADA 1).
ALTER TABLE erp_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS data           timestamp(0),
  ADD COLUMN IF NOT EXISTS codigo_cliente integer,
  ADD COLUMN IF NOT EXISTS codigo_empresa integer,
  ADD COLUMN IF NOT EXISTS nota_entrada   integer NOT NULL DEFAULT 0;
