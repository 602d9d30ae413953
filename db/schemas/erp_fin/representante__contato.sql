-- Phone and e-mail of a sales representative (added to the table of the same name).
ALTER TABLE erp_fin.representante
  ADD COLUMN IF NOT EXISTS fone   varchar(20),
  ADD COLUMN IF NOT EXISTS e_mail varchar(100);
