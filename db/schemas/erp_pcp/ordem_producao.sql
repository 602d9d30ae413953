-- Production orders of a production table, with the slaughter date and SIF of their raw material.
CREATE TABLE IF NOT EXISTS erp_pcp.ordem_producao (
  id_ordem_producao bigint PRIMARY KEY,
  id_tabela_pcp     bigint,
  data_abate        timestamp(0),
  sif               varchar(10)
);
