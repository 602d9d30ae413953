-- Rows that belong to a receivable title go with it: a stored boleto or a boleto inconsistency
-- never points at a title that does not exist, and deleting a title deletes them.
ALTER TABLE erp_fin.titulo_receber_boleto
  ADD CONSTRAINT titulo_receber_boleto_titulo_fk FOREIGN KEY (sequencial_titulo_receber)
  REFERENCES erp_fin.titulo_receber (sequencial_titulo_receber) ON DELETE CASCADE;
ALTER TABLE erp_fin.titulo_receb_inconsistencia
  ADD CONSTRAINT titulo_receb_inconsistencia_titulo_fk FOREIGN KEY (sequencial_titulo_receber)
  REFERENCES erp_fin.titulo_receber (sequencial_titulo_receber) ON DELETE CASCADE;
