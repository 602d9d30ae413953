-- 1 (the default): a supplier XML whose digital signature does not verify (or that has none) is not
-- imported; 0: the company has chosen to import it (the import says so for each such file).
ALTER TABLE erp_mat.parametro_materiais ADD COLUMN IF NOT EXISTS recusa_xml_assinatura_invalida integer NOT NULL DEFAULT 1;
ALTER TABLE erp_mat.parametro_materiais ALTER COLUMN recusa_xml_assinatura_invalida SET DEFAULT 1;
