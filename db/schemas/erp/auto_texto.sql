-- Subject and message templates of a notification process.
CREATE TABLE erp.auto_texto (
  id_auto_texto           integer PRIMARY KEY,
  id_processo_notificacao integer,
  assunto                 varchar(400),
  mensagem                text
);
CREATE INDEX auto_texto_processo ON erp.auto_texto (id_processo_notificacao);
