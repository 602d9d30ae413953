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
ALTER TABLE erp_fin.conta_corrente
  ADD COLUMN nome          varchar(60),
  ADD COLUMN ativa         varchar(1) DEFAULT 'S',
  ADD COLUMN numero_boleto numeric(20),
  ADD COLUMN tipo_remessa  varchar(2),
  ADD COLUMN id_tipo_conta integer;
