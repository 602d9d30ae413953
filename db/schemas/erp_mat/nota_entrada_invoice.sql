-- The shares of an incoming invoice's value, as an expense, over the commercial invoices of export
-- sales orders (erp_ven.invoice) it serves.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_nota_entrada_invoice;
CREATE TABLE IF NOT EXISTS erp_mat.nota_entrada_invoice (
  id_nota_entrada_invoice bigint PRIMARY KEY,
  sequencial_nota_entrada bigint NOT NULL,
  id_invoice              bigint NOT NULL,
  valor                   numeric(15,2)
);
CREATE INDEX IF NOT EXISTS nota_entrada_invoice_nota ON erp_mat.nota_entrada_invoice (sequencial_nota_entrada);
