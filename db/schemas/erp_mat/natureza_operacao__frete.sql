-- Direction of a nature of operation (added to the table of the same name): 'S' outgoing, 'E' incoming.
ALTER TABLE erp_mat.natureza_operacao
  ADD COLUMN IF NOT EXISTS operacao varchar(1);
