-- The transactions the settlements of a receivable title were posted under: one row per
-- settlement posted, the cheque settlement it belongs to when it was paid by post-dated cheque.
CREATE SEQUENCE erp_fin.sq_transacao_baixas_efetuadas;
CREATE TABLE erp_fin.transacao_baixas_efetuadas (
  id_transacao_baixa_efetuada  bigint PRIMARY KEY,
  sequencial_titulo_receber    bigint NOT NULL,
  id_transacao_tipo_baixa      bigint NOT NULL,  -- erp_fin.transacao_tipo_baixa
  id_recebimento_titulo_cheque bigint,
  data_criacao                 timestamp(0) DEFAULT localtimestamp(0),
  usuario                      varchar(30)
);
CREATE INDEX transacao_baixas_efetuadas_titulo ON erp_fin.transacao_baixas_efetuadas (sequencial_titulo_receber);
CREATE INDEX transacao_baixas_efetuadas_cheque ON erp_fin.transacao_baixas_efetuadas (id_recebimento_titulo_cheque);
