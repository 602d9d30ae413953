-- The incoming invoices whose goods an indirect-export container carries.
CREATE TABLE erp_ven.container_export_indireta (
  id_container_export_indireta bigint PRIMARY KEY,
  id_container                 bigint NOT NULL,
  sequencial_nota_entrada      bigint NOT NULL
);
CREATE INDEX container_export_indireta_container ON erp_ven.container_export_indireta (id_container);
