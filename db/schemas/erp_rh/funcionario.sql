-- Staff, with the permission columns the screens test. username is upper-case, as the session
-- user is reported.
CREATE TABLE erp_rh.funcionario (
  codigo_funcionario   integer PRIMARY KEY,
  nome                 varchar(100),
  username             varchar(30),
  cte_permitir_faturar integer,               -- 0: may not manifest a CT-e (NULL: may)
  permite_cliente_dev_romaneio integer,       -- 1: may put a client with overdue titles on a load list
  id_entidade          bigint, -- the employee's entity (erp_ven.entidade)
  visualizar_titulo_receber integer,          -- 0 (or no row): sees only the receivable titles he created
  alterar_titulo       integer,               -- 1: may change the header of titles of other origins
  permite_excluir_instrucoes integer,          -- 1: may delete collection instructions
  visualizar_titulo_pagar integer,            -- 0 or missing row: sees only the payable titles they created
  alterar_distribuicao  integer,                -- may change the cost distribution of an approved title
  permite_excluir_ocorrencia integer,            -- 0 or missing row: may not delete occurrences of payable titles
  libera_pedido_sem_sintegra integer,    -- 1: may release orders whose client the registry did not answer for
  permite_excluir_distrib_fin integer,          -- 0 or missing row: may not change cost distributions
  modo_emissao_documento_edoc varchar(1), -- 'V': documents are opened for viewing instead of printed
  permite_reabrir_pedido       integer,       -- 1: may reopen closed orders
  permite_liberar_preco_venda  integer,
  permite_visualizar_comissao  integer,      -- 1: sees and edits the commission of order items
  modo_alteracao_comissao      integer,      -- 0: may not lower the proposed commission, 1: may not raise it
  permite_desativar_validacao  integer,      -- 1: may turn the sales-order check of an item off
  visualiza_criterio_expedicao integer,      -- 1: sees the shipping criteria of order items
  permite_prec_fora_fx_liberacao integer,    -- nonzero: may release prices outside his release bands
  alterar_banco_fornecedor integer,             -- 1: may change a supplier's bank account from the payment data
  visualizar_pedidos integer,                -- 1: sees the orders of every region in the order list
  visualiza_pedidos_usuario integer,         -- 1: sees only the orders he typed or of his own entity
  alterar_pedidos integer,                   -- 1: may alter orders already on a sent load list
  altera_pedido_aprovado integer,            -- 1: may alter approved orders of categories needing approval
  cancelar_pedido integer,                   -- 1: may cancel orders
  visualizar_regioes integer,                -- 1: may order for every region
  permite_gerar_rom_tela_pedido integer,      -- 1: may build load lists from the order list
  permite_inf_qtde_ganchos_roman integer,        -- nonzero: may type the hook count of a load list
  permite_inf_qtde_pallet_roman  integer,         -- nonzero: may type the pallet count of a load list
  libera_carregamento_divergente integer,    -- 1: may release a loading weight outside the tolerance
  permite_fechamento_frete_venda integer,    -- 1: may close and reopen the freight of a load list
  alterar_nota_saida    integer,   -- 1: may add, change and delete outgoing invoices by hand
  cancelar_liquidacao      integer,              -- 1: may cancel settlements of receivable titles
  cpf                      varchar(14),          -- driver's CPF on the delivery order
  permite_alterar_rom_integrado integer        -- 1: may change the load of a load list sent to a route planner
);
CREATE INDEX funcionario_username ON erp_rh.funcionario (username);
