-- Sales parameters of the point of sale per company: the series of coupons issued as NF-e.
CREATE TABLE erp_pdv.parametros_venda (
  codigo_empresa integer PRIMARY KEY,
  serie          varchar(3)
);
