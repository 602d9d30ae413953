-- What the multi-CT-e cargo reads of a load list (added to the table of the same name): the
-- transport type ('PR' own fleet) and the odometer readings of the trip.
ALTER TABLE erp_ven.romaneio
  ADD COLUMN IF NOT EXISTS tipo_transporte varchar(2),
  ADD COLUMN IF NOT EXISTS km_inicial      numeric,
  ADD COLUMN IF NOT EXISTS km_final        numeric;
