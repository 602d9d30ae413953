-- Sales parameters per company.
CREATE TABLE erp_ven.parametros (
  codigo_empresa                integer PRIMARY KEY,
  desabilitar_pesagem_balancao  integer NOT NULL DEFAULT 0,
  permite_pesagem_mult_romaneio integer NOT NULL DEFAULT 0,
  desconto_abatimento_boleto    integer,
  codigo_instrucao_cancelamento integer,
  bo_permite_usuario_excluir    integer,   -- 1: a user may delete his own follow-up comments
  bo_permite_outros_excluir     integer,    -- 1: listed collection users may delete others' comments
  corte_automatico_pedido       integer NOT NULL DEFAULT 0,  -- shortages become automatic order cuts
  item_pedido_abaixo_tabela     integer NOT NULL DEFAULT 0,  -- items may be priced below the table
  utiliza_limite_credito_rpl    integer NOT NULL DEFAULT 0,  -- 1: credit figures from the replicated history
  busca_especie_cobranca_venda  integer NOT NULL DEFAULT 0,
  altera_comissao_item_pedido   integer NOT NULL DEFAULT 0,
  filtro_digitacao_pedido       varchar(1),
  utiliza_frete_pedido          integer NOT NULL DEFAULT 0,
  rastreabilidade_refaturamento integer NOT NULL DEFAULT 0,  -- re-invoiced goods are read again at shipping
  tipo_refaturamento            integer,
  almoxarifado_padrao           integer,
  habilita_criterio_faturamento integer NOT NULL DEFAULT 0,
  bloqueia_forma_expedicao      integer NOT NULL DEFAULT 0,
  utiliza_estoque_reservado     integer NOT NULL DEFAULT 0,
  tabela_preco_descentralizada  integer NOT NULL DEFAULT 0,
  ativar_controle_anali_credito integer NOT NULL DEFAULT 0,  -- 1: credit-limit requests are in use
  sq_pedido                     varchar(61),  -- sequence of the company's order numbers; empty: erp_ven.sq_pedido
  id_especie_cobranca_padrao    integer,
  filtro_categoria_pedido       integer NOT NULL DEFAULT 0,  -- categories of the agent (0), the client (1), both (2 agent's first, 3 client's first)
  -- Billing desk.
  distribuicao_marchant         varchar(1),      -- 'A' automatic marchant invoices, 'M' by weight
  fechamento_frete_faturamento  integer NOT NULL DEFAULT 0,  -- 1: freight closed before billing
  peso_maximo_balancao          numeric,
  peso_minimo_balancao          numeric,
  incluir_linha_digitavel_danfe integer NOT NULL DEFAULT 0,
  pesquisa_automatica_romaneio  integer NOT NULL DEFAULT 0,  -- 1: the desk searches every minute
  hora_saida_faturamento        integer,                     -- 1: exit time typed before billing
  expedicao_manual_simplificada integer,
  ativar_controle_dt_faturamento integer NOT NULL DEFAULT 0,
  importa_pesos_pedido          integer NOT NULL DEFAULT 0,  -- 1: the closing takes the ordered quantities as shipped
  inf_numero_lote_produto       integer NOT NULL DEFAULT 0,
  utiliza_controle_csn          integer NOT NULL DEFAULT 0,  -- 1: load lists carry national sanitary certificates
  utiliza_selo_fiscal           integer NOT NULL DEFAULT 0,  -- 1: load lists carry a fiscal seal
  validar_tipo_frete_romaneio   integer NOT NULL DEFAULT 0,  -- 1: freight by the sender needs driver, vehicle and carrier
  layout_integracao             varchar(1),  -- 'T': trips monitored by Trafegus
  utiliza_nfe                   integer NOT NULL DEFAULT 0,
  identificacao_ambiente_nfe    integer,   -- 1 production, 2 homologation
  tipo_emissor                  integer,   -- 1: the outside emitter
  serie                         varchar(5),
  travar_fat_valor_divergente   integer NOT NULL DEFAULT 0,
  sequencial_transportadora     integer,  -- carrier of manual invoices
  especie                       varchar(5),   -- species of the company's NF-e
  frete_padrao                  integer,   -- freight modality of a new load list whose order has none
  utiliza_ordem_entrega         integer,   -- 1: the delivery order is the reverse of the loading order
  valida_cliente_dev_romaneio   integer NOT NULL DEFAULT 0
);
