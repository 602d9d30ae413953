-- What the import of a supplier's XML keeps on the invoice (added to the table of the same name): the
-- whole XML text, and on each item the entry-tax rules it took in automatic mode.
ALTER TABLE erp_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS arquivo_xml text,
  ADD COLUMN IF NOT EXISTS usuario     varchar(30),
  ADD COLUMN IF NOT EXISTS uf          varchar(2);
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS id_parametro_imp_ent_icms      bigint,
  ADD COLUMN IF NOT EXISTS id_parametro_imp_ent_ipi       bigint,
  ADD COLUMN IF NOT EXISTS id_parametro_imp_ent_piscofins bigint;
-- One imported document per company and access key.
CREATE INDEX IF NOT EXISTS nota_entrada_empresa_chave ON erp_mat.nota_entrada (codigo_empresa, chave_acesso);
-- The closing of an imported invoice: 'P' from the writing of the invoice until the import's own
-- closing has run, 'I' when that closing failed (the invoice left open with inconsistencies), empty
-- once it closed. Only a 'P' invoice still open is an import interrupted before its closing.
ALTER TABLE erp_mat.nota_entrada ADD COLUMN IF NOT EXISTS fechamento_importacao varchar(1);
