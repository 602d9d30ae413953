-- Taxes of the outgoing invoices' tax lines: 1 ICMS, 2 IPI.
CREATE TABLE erp_fis.tipo_imposto (
  tipo_imposto integer PRIMARY KEY,
  descricao    varchar(30) NOT NULL
);
INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao) VALUES (1, 'ICMS'), (2, 'IPI');
