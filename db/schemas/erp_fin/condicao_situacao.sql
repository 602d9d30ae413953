-- Payment conditions allowed to clients of each situation.
CREATE TABLE erp_fin.condicao_situacao (
  codigo_situacao_cliente       integer NOT NULL,
  sequencial_condicao_pagamento integer NOT NULL,
  PRIMARY KEY (codigo_situacao_cliente, sequencial_condicao_pagamento),
  codigo_empresa                integer,   -- null: every company
  principal                     integer    -- 1: the situation's main condition
);
