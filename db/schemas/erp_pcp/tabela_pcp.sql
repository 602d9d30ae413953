-- Production tables (deboning programmes) and their product family.
CREATE TABLE IF NOT EXISTS erp_pcp.tabela_pcp (
  id_tabela_pcp  bigint PRIMARY KEY,
  codigo_familia integer
);
