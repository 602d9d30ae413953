-- Whether a material is of direct application: charged to its accounts and cost objects when it
-- enters instead of going to stock (added to the table of the same name).
ALTER TABLE erp_mat.material ADD COLUMN IF NOT EXISTS aplicacao_direta integer NOT NULL DEFAULT 0;
-- The code a material is known by in imported files.
ALTER TABLE erp_mat.material ADD COLUMN IF NOT EXISTS codigo_produto_importacao varchar(60);
