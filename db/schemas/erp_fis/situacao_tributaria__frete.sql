-- Base-reduction kind of an ICMS tax situation (added to the table of the same name): not 0 when
-- the situation reduces the base, so a freight bill needs its reduction rate.
ALTER TABLE erp_fis.situacao_tributaria
  ADD COLUMN IF NOT EXISTS codigo_tipo_reducao integer DEFAULT 0;
