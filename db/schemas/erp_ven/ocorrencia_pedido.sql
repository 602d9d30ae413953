-- Numbering control of orders: one row per order number taken from the sequence.
CREATE SEQUENCE erp_ven.sq_ocorrencia_pedido;
CREATE TABLE erp_ven.ocorrencia_pedido (
  id_ocorrencia_pedido   bigint PRIMARY KEY,
  sequencial_pedido      bigint,
  codigo_empresa         integer,
  data_ult_alteracao     timestamp(0),
  status_pedido          integer,
  usuario_ult_alt_pedido varchar(30),
  status_faturamento     integer,
  data_pedido            timestamp(0)
);
