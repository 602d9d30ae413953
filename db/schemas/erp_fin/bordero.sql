-- Borderos: titles negotiated with a bank or a factoring company.
CREATE TABLE erp_fin.bordero (
  sequencial_bordero bigint PRIMARY KEY,
  codigo_banco       integer,
  codigo_factoring   integer,
  data               timestamp(0),
  valor_bruto        numeric,
  valor_liquido      numeric
);
