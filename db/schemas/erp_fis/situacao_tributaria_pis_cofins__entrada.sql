-- Whether a PIS/COFINS situation may be used on an incoming invoice of a supplier who is a natural
-- person (1) or not (0, the default); added to the table of the same name.
ALTER TABLE erp_fis.situacao_tributaria_pis_cofins
  ADD COLUMN IF NOT EXISTS permite_pessoa_fisica integer DEFAULT 0;
