-- Block history of a client: the latest row (data, then id) of type "B" means blocked.
CREATE SEQUENCE erp_fin.sq_historico_bloqueio_cliente;
CREATE TABLE erp_fin.historico_bloqueio_cliente (
  id_historico_bloqueio bigint PRIMARY KEY,
  data           timestamp(0) NOT NULL,
  motivo         varchar(200),
  tipo           varchar(1),      -- "B" blocked, "D" released
  codigo_cliente integer NOT NULL,
  usuario        varchar(30),
  tipo_motivo    integer
);
CREATE INDEX historico_bloqueio_cliente_cliente ON erp_fin.historico_bloqueio_cliente (codigo_cliente, data);
