-- The switches of an entry category that the incoming-invoice editor reads (added to the table of
-- the same name); 1 = yes.
ALTER TABLE erp_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS ativa                        integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS utiliza_permissao_usuario    integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS devolucao                    integer NOT NULL DEFAULT 0,  -- a customer's return
  ADD COLUMN IF NOT EXISTS frete                        integer NOT NULL DEFAULT 0,  -- a freight document
  ADD COLUMN IF NOT EXISTS nota_complemento             integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS imprime_nota_devolucao       integer NOT NULL DEFAULT 0,  -- the company issues it
  ADD COLUMN IF NOT EXISTS estoque                      integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obrigatorio_ordem_compra     integer,
  ADD COLUMN IF NOT EXISTS contrato_despesa             integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS livro_fiscal                 integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS incluir_esc_pis_cofins       integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS conta_debito                 integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obrigatorio_titulo_pagar     integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS contabilizar                 integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS realizar_apontamento_ret_rem integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nota_transferencia_icms      integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nfe_estorno                  integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nfe_produtor_rural           integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS solicita_numero_recepcao     integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS credita_icms                 integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS credita_ipi                  integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS credita_diferencial_aliquota integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS importacao                   integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS registro_88_grf              integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS credito_ciap                 integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS exige_ordem_compra_animais   integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS exige_os_mnt_aplicacao_direta integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS validar_emissao_ordem_compra integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS possui_recepcao_fisica       integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS relacionar_documentos        integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permitir_digitacao_manual    integer NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS objeto_custo_item_nota_entrada integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ressarcimento_st             integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_quantidade_caixa     integer NOT NULL DEFAULT 0;
-- The users allowed a category that uses user permissions.
CREATE TABLE IF NOT EXISTS erp_mat.categoria_entrada_usuario (
  sequencial_categoria_entrada integer NOT NULL,
  usuario                      varchar(30) NOT NULL,
  PRIMARY KEY (sequencial_categoria_entrada, usuario)
);
