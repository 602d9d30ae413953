-- The incoming invoice that settles a return occurrence report (NOTA_ENTRADA 1 once the supplier's
-- own invoice of the return has come in); the report's company, date, client and whether the goods
-- come back physically, as the import form lists the reports.
ALTER TABLE erp_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada bigint,
  ADD COLUMN IF NOT EXISTS nota_entrada            integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codigo_empresa          integer,
  ADD COLUMN IF NOT EXISTS codigo_cliente          integer,
  ADD COLUMN IF NOT EXISTS data                    date,
  ADD COLUMN IF NOT EXISTS gera_recepcao_fisica    integer NOT NULL DEFAULT 0;
