-- Files attached to a payable title, stored whole.
CREATE SEQUENCE erp_fin.sq_titulo_pagar_anexos;
CREATE TABLE erp_fin.titulo_pagar_anexos (
  id_titulo_pagar_anexos  integer PRIMARY KEY,
  sequencial_titulo_pagar integer NOT NULL,
  descricao               varchar(100),
  nome_arquivo            varchar(255),   -- the file's name as it was attached
  arquivo                 bytea,
  usuario                 varchar(30),
  data_criacao            timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX titulo_pagar_anexos_titulo ON erp_fin.titulo_pagar_anexos (sequencial_titulo_pagar);
