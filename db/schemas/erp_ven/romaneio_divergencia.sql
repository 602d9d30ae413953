-- Inconsistencies found by the warehouse return import of a load list; TIPO 'O' obligatory
-- (the file is not applied), 'A' a warning.
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_romaneio_divergencia;
CREATE TABLE erp_ven.romaneio_divergencia (
  id_romaneio_divergencia bigint PRIMARY KEY DEFAULT nextval('erp_ven.sq_romaneio_divergencia'),
  sequencial_romaneio     bigint NOT NULL,
  tipo                    varchar(1) NOT NULL,
  descricao               varchar(300)
);
CREATE INDEX romaneio_divergencia_romaneio ON erp_ven.romaneio_divergencia (sequencial_romaneio);
