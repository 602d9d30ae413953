-- Card-transaction history of an order: one row per recorded event.
CREATE SEQUENCE erp_ven.sq_historico_transacao_cartao;
CREATE TABLE erp_ven.historico_transacao_cartao (
  id_historico_transacao_cartao bigint PRIMARY KEY,
  sequencial_pedido    bigint NOT NULL,
  operacao             varchar(1),   -- 'A', 'C', 'P', 'F', 'V'
  data                 timestamp(0),
  data_evento          timestamp(0),
  vigencia_autorizacao timestamp(0),
  valor                numeric(15,2),
  status               integer,
  link_preautorizacao  varchar(500),
  bandeira             varchar(50),
  codigo_autorizacao   varchar(50),
  motivo               varchar(20)
);
CREATE INDEX historico_transacao_cartao_pedido ON erp_ven.historico_transacao_cartao (sequencial_pedido);
