-- The recipient's manifestations of supplier NF-e (event 1 = confirmation of the operation) and
-- the situation of the keys of incoming invoices last answered by the tax authority's query.
CREATE SEQUENCE IF NOT EXISTS erp_nfe.sq_historico_manifesto;
CREATE TABLE IF NOT EXISTS erp_nfe.historico_manifesto (
  id_historico_manifesto bigint PRIMARY KEY DEFAULT nextval('erp_nfe.sq_historico_manifesto'),
  codigo_empresa         integer,
  chave_acesso           varchar(44) NOT NULL,
  evento                 integer NOT NULL,
  tipo_consulta          varchar(10),
  justificativa          varchar(255),
  situacao               varchar(1) NOT NULL DEFAULT 'P',  -- P waiting to be sent by the document service
  usuario                varchar(30) DEFAULT upper(session_user),
  data_cadastro          timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX IF NOT EXISTS historico_manifesto_chave ON erp_nfe.historico_manifesto (chave_acesso);

CREATE TABLE IF NOT EXISTS erp_nfe.situacao_chave_sefaz (
  chave_acesso   varchar(44) PRIMARY KEY,
  codigo_empresa integer,
  situacao       varchar(60) NOT NULL,
  data_consulta  timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);

-- 1 = closing an incoming NF-e asks the tax authority's situation of its key first.
ALTER TABLE erp.config_erp ADD COLUMN IF NOT EXISTS valida_situacao_ne_fechamento integer;
