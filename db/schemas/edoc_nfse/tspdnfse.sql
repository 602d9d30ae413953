-- The electronic-document service's own record of each RPS it received (its table "TspdNFSe").
-- It belongs to the service's database; here it stands in a schema of its own, reached by the
-- console's NFS-e key dialog through a connection of its own (settings group "EdocNFSe").
CREATE SCHEMA IF NOT EXISTS edoc_nfse;
GRANT USAGE ON SCHEMA edoc_nfse TO erp_user;
CREATE TABLE edoc_nfse.tspdnfse (
  handle         bigint PRIMARY KEY,
  cnpj           varchar(14),
  idintegracao   varchar(30),
  nrps           varchar(15),
  serie          varchar(5),
  situacao       varchar(30),   -- ENVIADA, AUTORIZADA, REJEITADA, CANCELADA, ...
  nprotocolo     varchar(100),
  dtautorizacao  timestamp(0),
  nnota          varchar(15),
  codverificacao varchar(50)
);
CREATE INDEX tspdnfse_rps ON edoc_nfse.tspdnfse (cnpj, nrps, serie);
GRANT SELECT, INSERT, UPDATE, DELETE ON edoc_nfse.tspdnfse TO erp_user;
