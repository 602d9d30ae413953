-- The physical reception's comparison per material as the conference shows it: the invoice's,
-- the reception's, the re-invoiced, adjusted, outgoing, complement and return quantities (pieces)
-- and weights, the tolerance and the difference (kept by the database's reception routines).
ALTER TABLE erp_mat.divergencia_recepcao_fisica
  ADD COLUMN IF NOT EXISTS tolerancia          numeric(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtde_nota           numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_nota           numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtde_recepcao       numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_recepcao       numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtde_refaturamento  numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_refaturamento  numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtde_ajuste_entrada numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_ajuste_entrada numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtde_ajuste_saida   numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_ajuste_saida   numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtde_saida          numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_saida          numeric(15,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtde_nf_complemento numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_nf_complemento numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtde_nf_devolucao   numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_nf_devolucao   numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS diferenca_qtde      numeric(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS diferenca_peso      numeric(15,4) NOT NULL DEFAULT 0;
