-- One import of a planned route from the route planner ('F' finished).
CREATE TABLE erp_ven.retorno_roteirizador (
  id_retorno_roteirizador bigint PRIMARY KEY,
  codigo_empresa          integer NOT NULL,
  data_importacao         timestamp(0),
  nome_arquivo            varchar(100),
  situacao                varchar(1)
);
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_retorno_roteirizador;
