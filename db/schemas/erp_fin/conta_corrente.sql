-- Bank accounts.
CREATE TABLE erp_fin.conta_corrente (
  sequencial_conta_corrente integer PRIMARY KEY,
  numero_conta              varchar(20),
  digito                    varchar(2),
  codigo_banco              integer,
  codigo_agencia            varchar(10),
  codigo_empresa            integer,
  descricao                 varchar(60)
);
