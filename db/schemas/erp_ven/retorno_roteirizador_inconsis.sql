-- What kept a planned route from being imported (e.g. a plate that is no registered vehicle).
CREATE TABLE erp_ven.retorno_roteirizador_inconsis (
  id_inconsistencia        bigint PRIMARY KEY,
  sequencial_romaneio      bigint,         -- the load-list number drawn for the route
  descricao_inconsistencia varchar(200),
  codigo_empresa           integer,
  data_importacao          timestamp(0),
  sequencial_pedido        bigint,
  placa                    varchar(10)
);
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_retorno_roteirizador_incon;
