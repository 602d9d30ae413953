-- The person's code at Trafegus, for drivers and delivery assistants (added to the table of the same name).
ALTER TABLE erp_rh.funcionario
  ADD COLUMN IF NOT EXISTS id_motorista_trafegus varchar(30);
