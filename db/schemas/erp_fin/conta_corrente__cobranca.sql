-- Columns the collection-parameter screens read, added to the table of the same name.
ALTER TABLE erp_fin.conta_corrente
  ADD COLUMN IF NOT EXISTS nome          varchar(60),
  ADD COLUMN IF NOT EXISTS ativa         varchar(1) DEFAULT 'S',
  ADD COLUMN IF NOT EXISTS numero_boleto numeric(20),
  ADD COLUMN IF NOT EXISTS tipo_remessa  varchar(2),
  ADD COLUMN IF NOT EXISTS id_tipo_conta integer;
