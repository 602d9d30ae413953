-- The value of the export containers an outgoing invoice covers (sent in the NF-e when the
-- company's export parameters ask for it).
ALTER TABLE erp_mat.nota_saida ADD COLUMN IF NOT EXISTS valor_cobertura_container numeric(15,2);
