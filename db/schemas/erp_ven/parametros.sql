-- Sales parameters per company.
CREATE TABLE erp_ven.parametros (
  codigo_empresa                integer PRIMARY KEY,
  desabilitar_pesagem_balancao  integer NOT NULL DEFAULT 0,
  permite_pesagem_mult_romaneio integer NOT NULL DEFAULT 0,
  desconto_abatimento_boleto    integer,
  codigo_instrucao_cancelamento integer,
  bo_permite_usuario_excluir    integer,   -- 1: a user may delete his own follow-up comments
  bo_permite_outros_excluir     integer    -- 1: listed collection users may delete others' comments
);
