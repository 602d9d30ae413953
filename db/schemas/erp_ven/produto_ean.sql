-- EAN codes of products ('P', by CODIGO_PRODUTO) and materials ('M', by the material code) per company.
CREATE TABLE IF NOT EXISTS erp_ven.produto_ean (
  id_produto_ean  integer PRIMARY KEY,
  codigo_empresa  integer NOT NULL,
  natureza        varchar(1) NOT NULL,
  codigo          varchar(20) NOT NULL,
  codigo_ean      varchar(20) NOT NULL,
  padrao          varchar(4)
);
CREATE INDEX IF NOT EXISTS produto_ean_codigo ON erp_ven.produto_ean (codigo, natureza, codigo_empresa);
