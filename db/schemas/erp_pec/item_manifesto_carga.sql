-- Invoices of a cargo manifest.
CREATE SEQUENCE erp_pec.sq_item_manifesto_carga;
CREATE TABLE erp_pec.item_manifesto_carga (
  id_item_manifesto_carga bigint PRIMARY KEY,
  sequencial_nota_saida   bigint,
  valor_nota              numeric,
  id_manifesto_carga      bigint NOT NULL
);
CREATE INDEX item_manifesto_carga_manifesto ON erp_pec.item_manifesto_carga (id_manifesto_carga);
