-- Which PIS/COFINS credit types an incoming item of a CFOP may take.
CREATE TABLE erp_fis.tipo_credito_cfop (
  codigo_natureza_operacao integer NOT NULL,
  codigo_tipo_credito      integer NOT NULL,
  PRIMARY KEY (codigo_natureza_operacao, codigo_tipo_credito)
);
