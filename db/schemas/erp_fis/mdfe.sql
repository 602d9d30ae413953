-- MDF-e (electronic cargo manifests) of load lists. SITUACAO: 'P' requested (not yet sent),
-- 'A' authorised, 'D' denied, 'C' cancelled, 'E' closed.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_mdfe;
CREATE TABLE erp_fis.mdfe (
  id_mdfe             bigint PRIMARY KEY,
  codigo_empresa      integer,
  sequencial_romaneio bigint,
  situacao            varchar(1) NOT NULL DEFAULT 'P',
  data_criacao        timestamp(0),
  usuario_criacao     varchar(30),
  numero_mdfe         integer,             -- null until the console numbers it
  serie               varchar(3),
  data_emissao        timestamp(0)
);
CREATE INDEX mdfe_romaneio ON erp_fis.mdfe (sequencial_romaneio);
