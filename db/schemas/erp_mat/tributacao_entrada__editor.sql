-- What the taxation lines of the incoming-invoice editor keep besides the columns above (added to
-- the table of the same name): base reduction, computed tax, the base line and the corresponding
-- ICMS rate, the DIFAL mark, and who made the line ('A' generated from the items, null counts as
-- 'A'; 'M' typed by the user, kept through regenerations).
ALTER TABLE erp_mat.tributacao_entrada
  ADD COLUMN IF NOT EXISTS reducao_base_icms     numeric,
  ADD COLUMN IF NOT EXISTS imposto_calculado     numeric(15,2),
  ADD COLUMN IF NOT EXISTS id_tributacao_base    bigint,
  ADD COLUMN IF NOT EXISTS aliquota_icms_corresp numeric,
  ADD COLUMN IF NOT EXISTS diferencial_aliquota  numeric,
  ADD COLUMN IF NOT EXISTS origem                varchar(1);
ALTER TABLE erp_mat.tributacao_entrada ALTER COLUMN aliquota TYPE numeric(9,4);
-- Other taxes: shown on the invoice (1) or withheld at source (0), the withholding type, and
-- whether the user typed the value instead of base x rate.
ALTER TABLE erp_mat.tributacao_entrada
  ADD COLUMN IF NOT EXISTS destacado                  integer,
  ADD COLUMN IF NOT EXISTS id_tipo_retencao_irrf      integer,
  ADD COLUMN IF NOT EXISTS liberado_imposto_creditado integer;
