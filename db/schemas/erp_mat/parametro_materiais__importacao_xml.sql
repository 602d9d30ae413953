-- 1: a supplier XML whose digital signature does not verify (or that has none) is not imported.
ALTER TABLE erp_mat.parametro_materiais ADD COLUMN IF NOT EXISTS recusa_xml_assinatura_invalida integer NOT NULL DEFAULT 0;
