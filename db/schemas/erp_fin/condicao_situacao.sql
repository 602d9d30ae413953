-- Payment conditions a client situation allows (principal 1: the situation's main condition);
-- codigo_empresa null: every company.
CREATE TABLE erp_fin.condicao_situacao (
  sequencial_situacao_cliente   integer NOT NULL,   -- codigo_situacao_cliente of erp_fin.situacao_cliente
  sequencial_condicao_pagamento integer NOT NULL,
  codigo_empresa                integer,
  principal                     integer
);
CREATE INDEX condicao_situacao_situacao ON erp_fin.condicao_situacao (sequencial_situacao_cliente);
