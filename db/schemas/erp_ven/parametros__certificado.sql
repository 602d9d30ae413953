-- What the sanitary certificate and transit-guide print set-up proposes for a company.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS serie_certificado         varchar(10),  -- certificate series (1 when empty)
  ADD COLUMN IF NOT EXISTS graus_certificado         numeric,      -- temperature printed (0 when empty)
  ADD COLUMN IF NOT EXISTS vias_certificado          integer,      -- copies (3 when empty)
  ADD COLUMN IF NOT EXISTS informar_numero_sif       integer,      -- 1 shows the SIF field
  ADD COLUMN IF NOT EXISTS imprime_dados_certificado integer;      -- 1: the footers print the company's data
