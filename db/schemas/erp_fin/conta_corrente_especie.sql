-- Collection species offered by each bank account of a company.
CREATE SEQUENCE erp_fin.sq_conta_corrente_especie;
CREATE TABLE erp_fin.conta_corrente_especie (
  id_conta_corrente_especie integer PRIMARY KEY,
  codigo_empresa            integer,
  id_especie_cobranca       integer NOT NULL,
  sequencial_conta_corrente integer NOT NULL,
  tipo_remessa              varchar(2)   -- 'PM', 'PA': the bank registers the boletos itself
);
