-- The company's flow of incoming goods (added to the table of the same name): "EN" checks the
-- product receptions of incoming invoices.
ALTER TABLE erp_ven.parametros ADD COLUMN IF NOT EXISTS fluxo_entrada varchar(2);
-- Series and species of the invoices the company issues itself on receiving goods (raw material)
-- and of the returns it issues.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS serie_materia_prima    varchar(5),
  ADD COLUMN IF NOT EXISTS especie_materia_prima  varchar(10),
  ADD COLUMN IF NOT EXISTS serie_devolucao_saida  varchar(5),
  ADD COLUMN IF NOT EXISTS especie_devolucao_saida varchar(10);
