-- The products a customer return takes back from one of its outgoing invoices.
CREATE TABLE IF NOT EXISTS erp_ven.devolucao_cliente_item (
  id_devolucao_cliente_item      bigint PRIMARY KEY,
  id_devolucao_cliente_nota      bigint NOT NULL,
  sequencial_produto             integer NOT NULL,
  quantidade                     numeric(15,3),
  valor_unitario                 numeric(15,4),
  codigo_almoxarifado            integer,
  sequencial_conta_corrente      bigint,
  peso                           numeric(15,3),
  sequencial_conta_corrente_canc bigint
);
CREATE INDEX IF NOT EXISTS devolucao_cliente_item_nota ON erp_ven.devolucao_cliente_item (id_devolucao_cliente_nota);
