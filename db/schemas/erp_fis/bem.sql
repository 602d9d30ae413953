-- Fixed assets; data_baixa: written off.
CREATE TABLE erp_fis.bem (
  id_bem     integer PRIMARY KEY,
  codigo_bem varchar(20),
  descricao  varchar(200),
  data_baixa timestamp(0)
);
