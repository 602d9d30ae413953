-- Integration call log: one row per call of an outside REST API (webhooks, card checkout,
-- freight-document exchange, trip monitoring). Written through a session of its own, so a row
-- survives the rollback of the caller's transaction.
CREATE SEQUENCE erp_mat.sq_integracao_log;
CREATE TABLE erp_mat.integracao_log (
  id_integracao_log     bigint PRIMARY KEY,
  id_integracao_recurso bigint NOT NULL,
  timestamp_log         timestamp(0),
  identificador         varchar(200),   -- "INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH"
  chave                 varchar(100),   -- business key of the message
  situacao              varchar(100),   -- outcome text by status
  json_envio            text,
  json_retorno          text,
  mensagem_retorno      text,
  resolve_integracao    integer,        -- 1: pending, needs a new call
  id_resolve_integracao bigint          -- on a superseded pending row: the later row
);
CREATE INDEX integracao_log_pendente ON erp_mat.integracao_log (id_integracao_recurso, chave, resolve_integracao);
