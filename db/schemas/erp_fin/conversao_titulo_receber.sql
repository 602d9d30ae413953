-- Conversions of receivable titles into new titles (settlement type 'V').
CREATE SEQUENCE erp_fin.sq_conversao_titulo_receber;
CREATE TABLE erp_fin.conversao_titulo_receber (
  sequencial_conversao bigint PRIMARY KEY,
  data                 timestamp(0),
  codigo_cliente       integer
);
