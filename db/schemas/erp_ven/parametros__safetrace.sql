-- Meat-traceability integration of a company (added to the table of the same name). The password
-- is a setting: read only to send, never shown or logged.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS integra_safe_trace       integer DEFAULT 0,  -- 1: orders go to the traceability service
  ADD COLUMN IF NOT EXISTS url_safe_trace           varchar(500),
  ADD COLUMN IF NOT EXISTS usuario_safe_trace       varchar(100),
  ADD COLUMN IF NOT EXISTS senha_safe_trace         varchar(200),
  ADD COLUMN IF NOT EXISTS destinatario_safe_trace  varchar(200),       -- e-mail of failure notices
  ADD COLUMN IF NOT EXISTS id_auto_texto_safe_trace bigint;
