-- Instalments of incoming invoices and the payable titles that pay them, with what was paid.
CREATE TABLE erp_mat.vencimentos_nota (
  sequencial_nota_entrada bigint,
  sequencial_titulo_pagar bigint,
  data_vencimento         timestamp(0),
  valor                   numeric,
  valor_pago              numeric(15,2)
);
CREATE INDEX vencimentos_nota_titulo ON erp_mat.vencimentos_nota (sequencial_titulo_pagar);
