-- Land registrations of a rural property (added to the table of the same name).
ALTER TABLE erp_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS nirf       varchar(20),
  ADD COLUMN IF NOT EXISTS numero_car varchar(60);
