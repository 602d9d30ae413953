-- Item values a complementary stand-alone invoice copies from the NF-e it complements.
ALTER TABLE erp_nfe.item_nota
  ADD COLUMN IF NOT EXISTS iva_inciso                  varchar(10),  -- clause of the foreign value-added tax
  ADD COLUMN IF NOT EXISTS aliq_int_reducao_dest_difal numeric;      -- destination's reduced internal rate (DIFAL)
