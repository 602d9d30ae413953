-- How the CT-e that the multi-CT-e integration brings back become incoming invoices (added to the
-- table of the same name): the entry categories of ordinary and complementary CT-e, and the ledger
-- account (erp_fis.conta_contabil.conta) and cost object their freight is charged to.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS multicte_categoria      integer,
  ADD COLUMN IF NOT EXISTS multicte_comp_categoria integer,
  ADD COLUMN IF NOT EXISTS multicte_conta_contabil integer,
  ADD COLUMN IF NOT EXISTS multicte_objeto_custo   integer;
