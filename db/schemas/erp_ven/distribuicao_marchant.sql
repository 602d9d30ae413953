-- Distribution of a marchant order's goods to one of the representative's clients (header).
CREATE SEQUENCE erp_ven.sq_distribuicao_marchant;
CREATE TABLE erp_ven.distribuicao_marchant (
  id_distribuicao_marchant      bigint PRIMARY KEY,
  codigo_cliente                integer,
  sequencial_pedido             bigint NOT NULL,
  sequencial_condicao_pagamento integer,
  id_especie_cobranca           integer       -- weight variant
);
CREATE INDEX distribuicao_marchant_pedido ON erp_ven.distribuicao_marchant (sequencial_pedido, codigo_cliente);
