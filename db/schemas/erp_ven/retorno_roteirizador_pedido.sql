-- The orders a planned route put on its load list, with the route's plate and loading order.
CREATE TABLE erp_ven.retorno_roteirizador_pedido (
  id_retorno_roteirizador_pedido bigint PRIMARY KEY,
  id_retorno_roteirizador        bigint NOT NULL,
  codigo_empresa                 integer NOT NULL,
  placa                          varchar(10),
  ordem_carregamento             integer,
  sequencial_pedido              bigint NOT NULL
);
CREATE INDEX retorno_roteirizador_pedido_retorno ON erp_ven.retorno_roteirizador_pedido (id_retorno_roteirizador);
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_retorno_roteirizador_pedido;
