-- Outbox of the messages that a billing run owes to outside services (the stock-reclassification
-- webhook). The run writes the row in its own transaction; the desk sends it after the commit and
-- marks it sent, or keeps the error and the attempt count for the next try.
-- SITUACAO: 'P' pending, 'E' sent.
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_envio_webhook_faturamento;
CREATE TABLE erp_ven.envio_webhook_faturamento (
  id_envio            bigint PRIMARY KEY,
  sequencial_romaneio bigint NOT NULL,
  operacao            varchar(1) NOT NULL,   -- 'I' billed, 'D' billing undone
  situacao            varchar(1) NOT NULL DEFAULT 'P',
  tentativas          integer NOT NULL DEFAULT 0,
  ultimo_erro         varchar(4000),
  data_criacao        timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  data_envio          timestamp(0)
);
CREATE INDEX envio_webhook_faturamento_pendentes ON erp_ven.envio_webhook_faturamento (id_envio)
  WHERE situacao = 'P';
