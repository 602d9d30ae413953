-- The access key of an incoming invoice (the supplier's NF-e), referenced by indirect exports.
ALTER TABLE erp_mat.nota_entrada ADD COLUMN IF NOT EXISTS chave_acesso varchar(44);
