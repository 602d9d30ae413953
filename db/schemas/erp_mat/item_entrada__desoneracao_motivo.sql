-- The motive of an incoming item's relieved ICMS (the NF-e's motDesICMS: 7 SUFRAMA, 8 sale to a
-- public body, 9 other), the EFD adjustment code of the relieved ICMS, and whether the item falls
-- under a state tax-authority resolution for the relief; added to the table of the same name.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS motivo_desoneracao_icms     integer,
  ADD COLUMN IF NOT EXISTS cod_ajuste_icms_desonerado  varchar(10),
  ADD COLUMN IF NOT EXISTS possui_resolucao_icms_sefaz integer;
