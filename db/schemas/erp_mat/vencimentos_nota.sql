-- Instalments of incoming invoices and payable titles, with what was paid on them.
CREATE TABLE erp_mat.vencimentos_nota (
  sequencial_titulo_pagar bigint,
  data_vencimento         timestamp(0),
  valor                   numeric,
  valor_pago              numeric,
);
  sequencial_nota_entrada bigint  NOT NULL
