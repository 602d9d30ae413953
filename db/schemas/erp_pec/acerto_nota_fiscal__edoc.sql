-- The kind of a settlement's incoming invoice: F the packer's own entry invoice, P the producer's.
ALTER TABLE erp_pec.acerto_nota_fiscal ADD COLUMN IF NOT EXISTS tipo_nota varchar(1);
