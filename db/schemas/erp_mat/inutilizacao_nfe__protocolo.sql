-- A voided range's authorisation (added to the table of the same name): the tax authority's
-- protocol and the operation of the voided numbers (0 incoming, 1 outgoing).
ALTER TABLE erp_mat.inutilizacao_nfe
  ADD COLUMN IF NOT EXISTS numero_protocolo   varchar(20),
  ADD COLUMN IF NOT EXISTS indicador_operacao integer;
