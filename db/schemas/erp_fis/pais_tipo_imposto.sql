-- Taxes of each country; saida 1: the tax may appear on outgoing invoices' tax lines.
CREATE TABLE erp_fis.pais_tipo_imposto (
  codigo_pais  varchar(4) NOT NULL,
  tipo_imposto integer NOT NULL,
  saida        integer NOT NULL DEFAULT 1,
  PRIMARY KEY (codigo_pais, tipo_imposto)
);
INSERT INTO erp_fis.pais_tipo_imposto (codigo_pais, tipo_imposto, saida) VALUES ('55', 1, 1), ('55', 2, 1);
