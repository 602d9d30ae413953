-- The description of an incoming invoice's attachment takes up to 250 characters.
ALTER TABLE erp_mat.nota_entrada_anexos ALTER COLUMN descricao TYPE varchar(250);
