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
