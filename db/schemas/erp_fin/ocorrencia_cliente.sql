-- Occurrences of a client (registry answers among them).
CREATE SEQUENCE erp_fin.sq_ocorrencia_cliente;
CREATE TABLE erp_fin.ocorrencia_cliente (
  sequencial_ocorrencia_cliente bigint PRIMARY KEY,
  codigo_cliente  integer NOT NULL,
  data            timestamp(0),
  tipo_consulta   varchar(1),     -- "Z": automatic registry query
  tipo_ocorrencia integer,
  historico       varchar(4000),
  data_criacao    timestamp(0),
  usuario         varchar(30),
  arquivo         text,           -- the registry's reply
  nome_arquivo    varchar(200)
);
CREATE INDEX ocorrencia_cliente_cliente ON erp_fin.ocorrencia_cliente (codigo_cliente);
