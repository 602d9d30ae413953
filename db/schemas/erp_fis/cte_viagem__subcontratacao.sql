-- 1: the trip is carried by a subcontracted carrier, whose CT-e print the subcontracting contract.
ALTER TABLE erp_fis.cte_viagem
  ADD COLUMN IF NOT EXISTS subcontratacao integer;
