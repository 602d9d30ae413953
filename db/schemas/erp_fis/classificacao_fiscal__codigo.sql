-- The short code of a fiscal classification, printed before its NCM in the classification table
-- of the invoice forms ("01-02013000").
ALTER TABLE erp_fis.classificacao_fiscal ADD COLUMN IF NOT EXISTS codigo_classificacao varchar(10);
