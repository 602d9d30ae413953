-- Who issued the electronic document: 0 the company itself (through the ERP issuer), 1 a third party.
ALTER TABLE erp_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS emitente integer;
