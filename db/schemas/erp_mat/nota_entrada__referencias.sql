-- What an incoming invoice refers to: the invoice of the same supplier it complements (number and
-- series), its fiscal document model and the return occurrence report whose goods it brings back.
ALTER TABLE erp_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS nota_complemento          integer,
  ADD COLUMN IF NOT EXISTS serie_complemento         varchar(5),
  ADD COLUMN IF NOT EXISTS id_modelo_documento_efd   integer,
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev bigint;
