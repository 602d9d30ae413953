-- The recipient's manifestation events sent for an access key and what the service answered
-- ('1'/'CO' confirmation, '2'/'CC' acknowledgement, '3'/'DO' unknown, '4'/'OR' not carried out, 'X'
-- a CT-e's disagreement).
CREATE SEQUENCE IF NOT EXISTS erp_nfe.sq_historico_manifesto;
CREATE TABLE IF NOT EXISTS erp_nfe.historico_manifesto (
  id_historico_manifesto bigint PRIMARY KEY DEFAULT nextval('erp_nfe.sq_historico_manifesto'),
  chave_acesso           varchar(44) NOT NULL,
  codigo_empresa         integer,
  evento                 varchar(2),
  data_evento            timestamp(0) DEFAULT localtimestamp(0),
  usuario                varchar(30),
  justificativa          varchar(1000),
  webservice_retorno     varchar(1000)
);
CREATE INDEX IF NOT EXISTS historico_manifesto_chave ON erp_nfe.historico_manifesto (chave_acesso);
-- A confirmation recorded by the closing of an incoming invoice: P waiting for the document service.
ALTER TABLE erp_nfe.historico_manifesto
  ADD COLUMN IF NOT EXISTS tipo_consulta varchar(10),
  ADD COLUMN IF NOT EXISTS situacao      varchar(1);
-- A pending confirmation whose send failed or whose answer was not understood is not sent again
-- before this moment (the server's clock).
ALTER TABLE erp_nfe.historico_manifesto ADD COLUMN IF NOT EXISTS proxima_tentativa timestamp(0);

-- The situation of the keys of incoming invoices last answered by the tax authority's query.
CREATE TABLE IF NOT EXISTS erp_nfe.situacao_chave_sefaz (
  chave_acesso   varchar(44) PRIMARY KEY,
  codigo_empresa integer,
  situacao       varchar(60) NOT NULL,
  data_consulta  timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);

-- 1 = closing an incoming NF-e asks the tax authority's situation of its key first.
ALTER TABLE erp.config_erp ADD COLUMN IF NOT EXISTS valida_situacao_ne_fechamento integer;
