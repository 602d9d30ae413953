-- Collection remittances of a bank account (one row per remittance file; the web API's files too).
CREATE SEQUENCE erp_fin.sq_remessa;
CREATE TABLE erp_fin.remessa (
  sequencial_remessa        bigint PRIMARY KEY,
  codigo_empresa            integer,
  codigo_banco              integer,
  data                      timestamp(0),
  numero_remessa            bigint,
  usuario                   varchar(30),
  sequencial_conta_corrente integer,
  situacao                  varchar(1),      -- G generated, F failed, E other / forwarded by the web API
  arquivo                   text,            -- the file's text
  mensagem                  varchar(4000),
  nome_arquivo              varchar(255),
  data_envio                date
);
CREATE INDEX remessa_conta ON erp_fin.remessa (sequencial_conta_corrente, codigo_empresa);
-- One number per remittance of an account: the returns' instruction details join on it.
CREATE UNIQUE INDEX remessa_conta_numero ON erp_fin.remessa (sequencial_conta_corrente, numero_remessa);
