-- Freight price of a company to a destination town (erp_fin.cidade), with the ICMS rate of the
-- freight and the freight type ('C' or 'F') it applies to.
CREATE TABLE erp_ven.preco_frete_cidade (
  codigo_empresa integer NOT NULL,
  id_cidade      bigint NOT NULL,
  tipo_frete     varchar(1) NOT NULL DEFAULT 'C',
  frete          numeric,
  aliquota_icms  numeric,
  PRIMARY KEY (codigo_empresa, id_cidade, tipo_frete)
);
