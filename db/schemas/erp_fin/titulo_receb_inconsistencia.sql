-- Messages of the boleto actions that failed for a title, one per row.
CREATE SEQUENCE erp_fin.sq_titulo_receb_inconsistencia;
CREATE TABLE erp_fin.titulo_receb_inconsistencia (
  id_titulo_receb_inconsistencia bigint PRIMARY KEY,
  sequencial_titulo_receber      bigint NOT NULL,
  mensagem                       varchar(4000)
);
CREATE INDEX titulo_receb_inconsistencia_titulo ON erp_fin.titulo_receb_inconsistencia (sequencial_titulo_receber);
