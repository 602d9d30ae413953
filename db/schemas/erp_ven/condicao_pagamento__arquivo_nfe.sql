-- The payment indicator of a payment condition (0 cash, 1 term, 2 other), added to the table.
ALTER TABLE erp_ven.condicao_pagamento
  ADD COLUMN IF NOT EXISTS tipo_condicao integer;
