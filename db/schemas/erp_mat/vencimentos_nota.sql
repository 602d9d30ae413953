-- Due-date links between incoming invoices and the payable titles that pay them.
CREATE TABLE erp_mat.vencimentos_nota (
  sequencial_nota_entrada bigint  NOT NULL,
  sequencial_titulo_pagar integer NOT NULL,
  valor_pago              numeric(15,2),
  PRIMARY KEY (sequencial_nota_entrada, sequencial_titulo_pagar)
);
CREATE INDEX vencimentos_nota_titulo ON erp_mat.vencimentos_nota (sequencial_titulo_pagar);
