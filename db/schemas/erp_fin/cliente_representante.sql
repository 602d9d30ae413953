-- Agents serving a client; a link is active while it carries no exclusion date and user.
CREATE TABLE erp_fin.cliente_representante (
  codigo_cliente       integer NOT NULL,
  codigo_representante integer NOT NULL,
  data_exclusao        timestamp,
  usuario_exclusao     varchar(30)
);
CREATE INDEX cliente_representante_cliente ON erp_fin.cliente_representante (codigo_cliente, codigo_representante);
-- The clients of an agent: the order screen's client lookups list the links of the order's agent.
CREATE INDEX cliente_representante_representante ON erp_fin.cliente_representante (codigo_representante);
