-- Cargo insurers. With UTILIZA_WEB_SERVICE 1 the CT-e the company insures are endorsed through
-- the insurer's endorsement web service at URL_WEB_SERVICE, with the insurer's user, password and
-- ATM code: settings that travel only in the request, never shown or logged.
-- BO_ENVIAR_AVERBACAO_PENDENTE 1: cancellations of endorsements that failed are retried for
-- NUMERO_DIA_ENVIO days after the CT-e's emission.
CREATE TABLE erp_fis.seguradora (
  id_seguradora                bigint PRIMARY KEY,
  nome                         varchar(100) NOT NULL,
  cnpj                         varchar(14),
  utiliza_web_service          integer NOT NULL DEFAULT 0,
  url_web_service              varchar(300) DEFAULT 'https://webserver.averba.com.br/index.soap',
  codigo_atm                   varchar(50),
  usuario_web_service          varchar(100),
  senha_web_service            varchar(200),
  bo_enviar_averbacao_pendente integer NOT NULL DEFAULT 0,
  numero_dia_envio             integer NOT NULL DEFAULT 0
);
