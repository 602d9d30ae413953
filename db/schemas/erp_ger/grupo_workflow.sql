-- Approval workflows by base table (1: incoming invoices); ATIVO 1 when in force.
CREATE TABLE IF NOT EXISTS erp_ger.grupo_workflow (
  id_grupo_workflow integer PRIMARY KEY,
  id_tabela_base    integer NOT NULL,
  ativo             integer
);
