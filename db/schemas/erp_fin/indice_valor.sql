-- Daily values of the indexes (quotations), read through erp_fin.valor_indice.
CREATE TABLE erp_fin.indice_valor (
  codigo_indice integer      NOT NULL,
  data          timestamp(0) NOT NULL,
  valor         numeric      NOT NULL,
  PRIMARY KEY (codigo_indice, data)
);
