-- Commitments (accounts of the finance module; with the unified chart, ledger accounts).
CREATE TABLE erp_ger.empenho (
  codigo_empenho          integer PRIMARY KEY,
  descricao               varchar(100),
  ativo                   integer,
  tipo_empenho_financeiro integer,
  codigo_grupo_empenho    integer
);
