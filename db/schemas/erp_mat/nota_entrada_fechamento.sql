-- What the closing of an incoming invoice writes, kept so that reopening takes back exactly that:
-- the stock entries of its items, the payable titles it generated and the outbox of the
-- stock-reclassification message owed to the webhook API.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_movimento_estoque_nota;
CREATE TABLE erp_mat.movimento_estoque_nota (
  id_movimento_estoque_nota bigint PRIMARY KEY,
  sequencial_nota_entrada   bigint NOT NULL,
  sequencial_item_entrada   bigint NOT NULL,
  codigo_almoxarifado       integer NOT NULL,
  codigo_material           integer NOT NULL,
  quantidade                numeric NOT NULL,
  data_movimento            timestamp(0) NOT NULL
);
CREATE INDEX movimento_estoque_nota_nota ON erp_mat.movimento_estoque_nota (sequencial_nota_entrada);

-- The payable titles that closing generated for an invoice without due dates of its own.
CREATE TABLE erp_mat.titulo_fechamento_nota (
  sequencial_nota_entrada bigint NOT NULL,
  sequencial_titulo_pagar bigint NOT NULL,
  PRIMARY KEY (sequencial_nota_entrada, sequencial_titulo_pagar)
);

-- Outbox of the stock-reclassification messages of closings ('I') and reopenings ('D'). The
-- closing writes the row in its own transaction; it is posted after the commit and marked sent,
-- or keeps its error and attempt count for the next try. SITUACAO: 'P' pending, 'E' sent.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_envio_webhook_nota_entrada;
CREATE TABLE erp_mat.envio_webhook_nota_entrada (
  id_envio                bigint PRIMARY KEY,
  sequencial_nota_entrada bigint NOT NULL,
  operacao                varchar(1) NOT NULL,
  situacao                varchar(1) NOT NULL DEFAULT 'P',
  tentativas              integer NOT NULL DEFAULT 0,
  ultimo_erro             varchar(4000),
  data_criacao            timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  data_envio              timestamp(0)
);
CREATE INDEX envio_webhook_nota_entrada_pendentes ON erp_mat.envio_webhook_nota_entrada (id_envio)
  WHERE situacao = 'P';

-- A cost-distribution row written by closing (origem 'F') for an invoice that had none.
ALTER TABLE erp_mat.nota_entrada_custo ADD COLUMN IF NOT EXISTS origem varchar(1);
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_nota_entrada_custo;
