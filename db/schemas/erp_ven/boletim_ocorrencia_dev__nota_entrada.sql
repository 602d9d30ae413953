-- The situation of a return occurrence report (added to the table of the same name): 'I' once the
-- incoming invoice that brought its goods back is closed.
ALTER TABLE erp_ven.boletim_ocorrencia_dev ADD COLUMN IF NOT EXISTS situacao varchar(1);
