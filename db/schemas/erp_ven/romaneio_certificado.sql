-- National sanitary certificates (CSN) that travel with a load list.
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_romaneio_certificado;
CREATE TABLE erp_ven.romaneio_certificado (
  id_romaneio_certificado        bigint PRIMARY KEY,
  sequencial_romaneio            bigint NOT NULL,
  certificado_sanitario_nacional varchar(30)
);
CREATE INDEX romaneio_certificado_romaneio ON erp_ven.romaneio_certificado (sequencial_romaneio);
