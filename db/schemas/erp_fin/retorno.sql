-- Collection returns read for a company and bank (NOME_ARQUIVO '.' while no file was imported).
CREATE SEQUENCE erp_fin.sq_retorno;
CREATE TABLE erp_fin.retorno (
  sequencial_retorno        bigint PRIMARY KEY,
  codigo_empresa            integer,
  codigo_banco              integer,
  nome_arquivo              varchar(500),
  data                      timestamp(0),
  sequencial_conta_corrente integer,
  situacao_plugboleto       varchar(30),     -- 'Processado' once settled
  token_retorno_plugboleto  varchar(200)     -- the web API's token of an uploaded return file
);
