-- What the settlement history of a receivable title shows of a direct settlement: the tax
-- retention receipt, the day the customer paid, the customer's invoice and the quotation used.
ALTER TABLE erp_fin.recebimento_fatura ADD COLUMN IF NOT EXISTS numero_comprovante_retencao varchar(30);
ALTER TABLE erp_fin.recebimento_fatura ADD COLUMN IF NOT EXISTS data_pagamento timestamp(0);
ALTER TABLE erp_fin.recebimento_fatura ADD COLUMN IF NOT EXISTS numero_fatura varchar(30);
ALTER TABLE erp_fin.recebimento_fatura ADD COLUMN IF NOT EXISTS valor_cotacao numeric(15,6);
