-- One row per company, species and series numbered by the next-free-number rule of stand-alone
-- invoices. Saving a new invoice locks its row until the save commits, so two sessions never
-- store the same number.
CREATE TABLE erp_mat.nota_saida_numeracao (
  codigo_empresa integer     NOT NULL,
  especie        varchar(5)  NOT NULL,
  serie          varchar(5)  NOT NULL,
  PRIMARY KEY (codigo_empresa, especie, serie)
);
