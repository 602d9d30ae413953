-- Product lines released to each representative.
CREATE TABLE erp_ven.linha_representante (
  codigo_representante integer NOT NULL,
  sequencial_linha     integer NOT NULL,
  PRIMARY KEY (codigo_representante, sequencial_linha)
);
