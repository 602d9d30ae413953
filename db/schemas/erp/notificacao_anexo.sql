-- Files sent with a queued e-mail (erp.notificacao).
CREATE SEQUENCE erp.sq_notificacao_anexo;
CREATE TABLE erp.notificacao_anexo (
  id_notificacao_anexo bigint PRIMARY KEY,
  id_notificacao       bigint NOT NULL REFERENCES erp.notificacao (id_notificacao) ON DELETE CASCADE,
  anexo                bytea,
  nome_arquivo         varchar(255)
);
CREATE INDEX notificacao_anexo_notificacao ON erp.notificacao_anexo (id_notificacao);
