-- The folder of the certificate authorities a company trusts for its suppliers' XML signatures (the
-- ICP-Brasil root and the authorities under it): where set, a signer's certificate must chain to a
-- root of that folder. Empty: not checked.
ALTER TABLE erp_mat.nota_entrada_parametros ADD COLUMN IF NOT EXISTS pasta_certificados_confiaveis varchar(500);
