-- Files attached to a client (registry consultations and others); OBSERVACAO characters 39 to 46
-- hold the order of a registry consultation.
CREATE TABLE erp_fin.anexo_cliente (
  id_anexo_cliente bigint PRIMARY KEY,
  codigo_cliente   integer NOT NULL,
  observacao       varchar(200)
);
CREATE INDEX anexo_cliente_cliente ON erp_fin.anexo_cliente (codigo_cliente);
