-- The e-mail notification queue: one row per e-mail to send, written with enviado = 0 and read
-- by a sending service outside the system, which marks what it sent.
CREATE SEQUENCE erp.sq_notificacao;
CREATE TABLE erp.notificacao (
  id_notificacao          bigint PRIMARY KEY,
  id_processo_notificacao integer,
  data_criacao            timestamp(0) NOT NULL,
  usuario_criacao         varchar(30) NOT NULL,   -- database user, upper case
  tipo                    varchar(1) NOT NULL,    -- 'E': e-mail
  remetente               varchar(200),
  destinatario            varchar(4000),          -- addresses separated by ";"
  assunto                 varchar(4000),
  mensagem                text,
  enviado                 integer NOT NULL DEFAULT 0,
  tabela                  varchar(100),           -- the table of the record the e-mail concerns
  chave                   varchar(100),           -- that record's key
  codigo_empresa          integer
);
CREATE INDEX notificacao_enviado ON erp.notificacao (enviado);
