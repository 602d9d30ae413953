-- Billing types and the printer port their invoices are printed on when a form writes straight to
-- a port (3: the usual invoices, 4: species "NS" of category 99, 5: species "NA" of category 150).
CREATE TABLE erp_ven.tipo_faturamento (
  id_tipo_faturamento integer PRIMARY KEY,
  descricao           varchar(60),
  porta_impressora    varchar(60)   -- a port name of the installation ("LPT1"), never a path
);
