-- Rate of an index on a date (read through erp_fin.valor_indice).
CREATE TABLE erp_fin.cotacao_indice (
  codigo_indice integer        NOT NULL,
  data          timestamp(0)   NOT NULL,
  valor         numeric(18,8)  NOT NULL,
  PRIMARY KEY (codigo_indice, data)
);
