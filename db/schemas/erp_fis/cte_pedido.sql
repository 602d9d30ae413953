-- CT-e orders: a carrier's (issuer entity's) order of transport documents, with the amount still
-- to be used. SITUACAO 'P' pending, 'A' open, 'F' closed, 'C' cancelled.
CREATE TABLE IF NOT EXISTS erp_fis.cte_pedido (
  id_cte_pedido  bigint PRIMARY KEY,
  codigo_empresa integer,
  id_emitente    bigint,
  situacao       varchar(1),
  data_emissao   timestamp(0),
  valor_saldo    numeric
);
