-- The purchasing department's console of divergences: the occurrences an invoice's divergences were
-- sent as (P pending, A awaiting approval, R resolved), their types, and who created and approved
-- each occurrence item.
CREATE TABLE IF NOT EXISTS erp_mat.nota_entrada_ocorrencia (
  id_nota_entrada_ocorrencia bigint PRIMARY KEY,
  sequencial_nota_entrada    bigint,
  situacao                   varchar(1)
);
CREATE TABLE IF NOT EXISTS erp_mat.ocorrencias_compras (
  id_ocorrencias_compras  integer PRIMARY KEY,
  descricao               varchar(100),
  necessita_justificativa integer NOT NULL DEFAULT 0,
  necessita_aprovacao     integer NOT NULL DEFAULT 0,
  operacao                varchar(1)
);
ALTER TABLE erp_mat.nota_entrada_ocorr_item
  ADD COLUMN IF NOT EXISTS usuario_criacao   varchar(30),
  ADD COLUMN IF NOT EXISTS data_criacao      timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_aprovacao varchar(30),
  ADD COLUMN IF NOT EXISTS data_aprovacao    timestamp(0);
