-- Export data of a sales order that the invoice layouts of export sales print: the slaughterhouse's
-- reference, the advance the buyer paid (the invoice's net value leaves it out), the ship and the
-- Incoterms rule (erp_ven.incoterms).
ALTER TABLE erp_ven.ordem_venda
  ADD COLUMN IF NOT EXISTS numero_referencia_frigorifico varchar(30),
  ADD COLUMN IF NOT EXISTS valor_adiantamento            numeric(15,2),
  ADD COLUMN IF NOT EXISTS nome_navio                    varchar(60),
  ADD COLUMN IF NOT EXISTS codigo_incoterms              varchar(3);
