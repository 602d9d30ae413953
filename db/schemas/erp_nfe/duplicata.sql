-- Billing of the NF-e of an invoice: the instalments (number, due date, value) and the invoice
-- discount, read through erp_nfe.vw_fatura2.
CREATE TABLE erp_nfe.duplicata (
  id_nota_fiscal   bigint NOT NULL,
  numero_parcela   integer NOT NULL,
  data_vencimento  timestamp(0) NOT NULL,
  valor            numeric(15,2) NOT NULL,
  PRIMARY KEY (id_nota_fiscal, numero_parcela)
);
