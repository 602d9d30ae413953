-- What the incoming-invoice editor reads of a fiscal document model (added to the table of the
-- same name): whether it is electronic (an access key is required) and its default species and
-- series, with the series' display format.
ALTER TABLE erp_fis.modelo_documento_efd
  ADD COLUMN IF NOT EXISTS eletronico     integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS especie_padrao varchar(5),
  ADD COLUMN IF NOT EXISTS serie_padrao   varchar(5),
  ADD COLUMN IF NOT EXISTS formato_serie  varchar(10);
