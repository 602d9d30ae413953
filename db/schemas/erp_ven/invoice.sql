-- Commercial invoices of export sales orders; their containers carry the exchange rate.
CREATE TABLE erp_ven.invoice (
  id_invoice     bigint PRIMARY KEY,
  id_ordem_venda bigint,
  numero_invoice varchar(30)
);
