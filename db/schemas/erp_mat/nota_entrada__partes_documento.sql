-- The parts of a supplier's document total (vNF) that the incoming invoice keeps beside its goods,
-- freight, IPI, ST and import tax, so that its header and its entry-book rows add up to the
-- document: insurance, the poverty-fund shares of ICMS and ICMS-ST, the IPI of returned goods and
-- the relieved ICMS (subtracted from the total).
ALTER TABLE erp_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS valor_seguro           numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_fcp              numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_fcp_st           numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_ipi_devolvido    numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_icms_desonerado  numeric(15,2);
-- An imported item's share of the document's insurance (its vSeg): a part of the item's cost, as its
-- freight is; the invoice's entry book takes the insurance from the header.
ALTER TABLE erp_mat.item_entrada ADD COLUMN IF NOT EXISTS valor_seguro numeric(15,2);
