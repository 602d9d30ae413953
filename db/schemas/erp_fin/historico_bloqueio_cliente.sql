-- Blocking history of the clients: TIPO "B" blocked, "D" unblocked; the latest row holds.
CREATE TABLE erp_fin.historico_bloqueio_cliente (
  id_historico_bloqueio bigint PRIMARY KEY,
  codigo_cliente        integer NOT NULL,
  data                  timestamp(0) NOT NULL,
  tipo                  varchar(1) NOT NULL
);
CREATE INDEX historico_bloqueio_cliente_cliente ON erp_fin.historico_bloqueio_cliente (codigo_cliente, data);
