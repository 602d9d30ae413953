-- Switches of an entry category that decide the purchase document the editor asks for (fuel-supply
-- order, occurrence report, contract, purchase order), the tabs it shows and the asset control of
-- its items (added to the table of the same name).
ALTER TABLE erp_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS exige_ordem_abastecimento      integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_invoice                integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS informar_equipamento_item      integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS possui_recepcao_material       integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS credito_icms_ativo_permanente  integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valida_comissao                integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valida_comissao_compra         integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valida_fechamento_frete_compra integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS informar_qtde_aux_mov_estoque  integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS efd_registroc100               integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS portaria_cat108_2013           integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS controle_patrimonial           integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS operacao_controle_patrimonial  varchar(1);
