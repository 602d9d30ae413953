-- TRIBUTA_IPI: 1 when a product bears IPI at its fiscal classification's rate; NATUREZA 'S': a
-- service sold as a product line. Added to the table of the same name.
ALTER TABLE erp_ven.produto
  ADD COLUMN IF NOT EXISTS tributa_ipi integer,
  ADD COLUMN IF NOT EXISTS natureza    varchar(1);
