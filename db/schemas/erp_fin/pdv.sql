-- Fiscal printers (ECF) of each company; stand-alone invoices refer to a coupon printed on one.
CREATE TABLE erp_fin.pdv (
  sequencial_pdv  integer PRIMARY KEY,
  codigo_empresa  integer NOT NULL,
  codigo_pdv      integer NOT NULL,
  nome_pdv        varchar(60),
  modelo          varchar(30),
  numero_serie    varchar(30),
  UNIQUE (codigo_empresa, codigo_pdv)
);
