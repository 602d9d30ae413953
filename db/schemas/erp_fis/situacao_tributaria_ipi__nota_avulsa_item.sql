-- Direction of an IPI situation ('S' outgoing, 'E' incoming); added to the table of the same name.
ALTER TABLE erp_fis.situacao_tributaria_ipi ADD COLUMN IF NOT EXISTS operacao varchar(1);
