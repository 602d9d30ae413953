-- What the other taxes of incoming invoices read of a tax type (added to the table of the same
-- name): whether it applies to incoming invoices and is withheld at source, whether its base may
-- exceed the invoice total (cumulative), a fixed withholding rate ('F'), whether it needs a
-- withholding code (DIRF), and whether every entry category may use it (null counts as 1).
ALTER TABLE erp_fis.tipo_imposto
  ADD COLUMN IF NOT EXISTS entrada                     integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS retencao_fonte              integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS base_calculo_cumulativa     integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo_aliquota_imp_retencao  varchar(1),
  ADD COLUMN IF NOT EXISTS aliquota_fixa_imp_retencao  numeric,
  ADD COLUMN IF NOT EXISTS incluir_dirf                integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permitir_todas_categorias   integer;
-- The tax a type withheld at source stands for, which decides its own minimum of withholding:
-- 'IRRF' income tax, 'CSRF' the social contributions (PIS, COFINS, CSLL), 'INSS' the social-security
-- retention, 'ISS' the municipal service tax. Null: none of them (a type of the social-security
-- retention, reinf_retencao_previdenciaria 1, is INSS).
ALTER TABLE erp_fis.tipo_imposto ADD COLUMN IF NOT EXISTS especie_retencao varchar(4);
DO $$
BEGIN
  ALTER TABLE erp_fis.tipo_imposto ADD CONSTRAINT tipo_imposto_especie_retencao
    CHECK (especie_retencao IN ('IRRF', 'CSRF', 'INSS', 'ISS'));
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;
