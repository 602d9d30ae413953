-- Whether the company ticks "DIF (+)" of an incoming item with a rate difference by itself (added
-- to the table of the same name).
ALTER TABLE erp_mat.parametro_materiais ADD COLUMN IF NOT EXISTS marcar_auto_nota_entrada_difal integer;
