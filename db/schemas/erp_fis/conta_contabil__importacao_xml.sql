-- The name of a ledger account, shown beside its code where a cost is charged to it.
ALTER TABLE erp_fis.conta_contabil ADD COLUMN IF NOT EXISTS descricao varchar(100);
