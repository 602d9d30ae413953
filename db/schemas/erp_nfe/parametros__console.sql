-- What the document console reads of the issuer's electronic-document settings (added to the
-- table of the same name): the contingency reasons offered (";"-separated), the service's printers
-- a user may choose (";"-separated) and how many days before the certificate expires it warns.
ALTER TABLE erp_nfe.parametros
  ADD COLUMN IF NOT EXISTS edoc_motivos_contingencia varchar(4000),
  ADD COLUMN IF NOT EXISTS impressoras_edoc          varchar(4000),
  ADD COLUMN IF NOT EXISTS qtd_dias_notificacao      integer;
