-- Columns the collection-parameter screens read, added to the table of the same name.
ALTER TABLE erp.auto_texto ADD COLUMN IF NOT EXISTS nome varchar(100);
