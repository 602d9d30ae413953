-- What the electronic-document console reads of a company's sales parameters: the stamp of a
-- cancelled DANFE, printing through the service's PDF, the physical reception a cancellation
-- needs, and whether the FS-DA contingency is allowed (null: allowed).
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS nfe_tarja_cancelada integer,
  ADD COLUMN IF NOT EXISTS imprime_documento_pdf integer,
  ADD COLUMN IF NOT EXISTS exige_recepcao_cancelamento integer,
  ADD COLUMN IF NOT EXISTS realiza_recepcao_auto integer,
  ADD COLUMN IF NOT EXISTS permite_contigencia_fsda integer;
