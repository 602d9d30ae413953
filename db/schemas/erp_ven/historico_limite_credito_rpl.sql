-- Credit figures of the clients as replicated from the central site.
CREATE TABLE erp_ven.historico_limite_credito_rpl (
  id_historico_limite_credito    bigint PRIMARY KEY,
  codigo_cliente                 integer NOT NULL,
  data_atualizacao               timestamp(0),
  valor_credito_total            numeric,
  valor_debito_financeiro        numeric,
  valor_debito_pedidos_pendentes numeric,
  valor_debito_total             numeric,
  valor_disponivel               numeric,
  observacao_atualizacao         varchar(200),
  situacao_atualizacao           integer
);
