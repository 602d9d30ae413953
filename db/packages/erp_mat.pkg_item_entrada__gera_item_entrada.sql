-- Stand-in of ERP_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(invoice): the items an installation
-- generates on the database side (GERAR_ITEM_ENTRADA = 1) for an invoice that has none. This
-- database keeps no generation rules: it generates no item and answers how many it made.
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_entrada__gera_item_entrada(p_sequencial_nota numeric)
RETURNS integer LANGUAGE sql AS $$ SELECT 0 $$;
