-- The card acquirer of a card collection species (type 'CT'): its CNPJ goes in the NF-e payment.
ALTER TABLE erp_fin.especie_cobranca
  ADD COLUMN IF NOT EXISTS cnpj_credenciadora varchar(14);
