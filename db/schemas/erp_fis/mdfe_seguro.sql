-- Cargo insurance of an MDF-e. RESPONSAVEL: 1 issuer, 2 contracting party (4 and 5 are sent as
-- 1 and 2).
CREATE SEQUENCE erp_fis.sq_mdfe_seguro;
CREATE TABLE erp_fis.mdfe_seguro (
  id_mdfe_seguro   bigint PRIMARY KEY,
  id_mdfe          bigint NOT NULL,
  responsavel      integer,
  responsavel_cnpj varchar(14),
  seguradora_nome  varchar(30),
  seguradora_cnpj  varchar(14),
  numero_apolice   varchar(20)
);
CREATE INDEX mdfe_seguro_mdfe ON erp_fis.mdfe_seguro (id_mdfe);
