-- The ledger accounts a stock group's materials may be consumed on: the group's own account, the
-- accounts listed for it (grupo_objeto_empenho) or, with permite_todas_contas_consumo 1, any.
ALTER TABLE erp_mat.grupo
  ADD COLUMN IF NOT EXISTS codigo_empenho               integer,
  ADD COLUMN IF NOT EXISTS permite_todas_contas_consumo integer NOT NULL DEFAULT 0;
CREATE TABLE IF NOT EXISTS erp_mat.grupo_objeto_empenho (
  codigo_familia integer NOT NULL,
  codigo_grupo   integer NOT NULL,
  codigo_empenho integer NOT NULL,
  PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empenho)
);
