-- Traceability document of one order, as sent.
CREATE SEQUENCE erp_ven.sq_safetrace_pedido;
CREATE TABLE erp_ven.safetrace_pedido (
  id_safetrace_pedido bigint PRIMARY KEY,
  sequencial_pedido   bigint NOT NULL,
  xml_remessa         text,
  data_geracao        timestamp(0),
  usuario_geracao     varchar(100),
  situacao            varchar(1),
  enviado_manual      integer
);
CREATE INDEX safetrace_pedido_pedido ON erp_ven.safetrace_pedido (sequencial_pedido);
