-- Follow-up comments of the collection staff on a receivable title.
CREATE SEQUENCE erp_fin.sq_comentario_titulo_receber;
CREATE TABLE erp_fin.comentario_titulo_receber (
  id_comentario_titulo_receber bigint PRIMARY KEY,
  sequencial_titulo_receber    bigint NOT NULL,
  comentario                   text,
  id_ocorrencia_titulo_receber bigint,
  data_ocorrencia              timestamp(0),
  data_prox_ocorrencia         timestamp(0),
  usuario                      varchar(30),
  sequencial_cheque_pre        bigint
);
