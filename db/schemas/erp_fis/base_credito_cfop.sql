-- Which PIS/COFINS credit bases an incoming item of a CFOP may take.
CREATE TABLE erp_fis.base_credito_cfop (
  codigo_natureza_operacao integer NOT NULL,
  codigo_base_credito      integer NOT NULL,
  PRIMARY KEY (codigo_natureza_operacao, codigo_base_credito)
);
