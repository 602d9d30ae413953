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
  peso_maximo_balancao          numeric,  -- loading-weight tolerance above the loaded weight (kg)
  peso_minimo_balancao          numeric,  -- and below it
  valida_cliente_dev_romaneio   integer NOT NULL DEFAULT 0,  -- 1: a client with overdue titles needs a supervisor on a load list
  utiliza_nfe                   integer NOT NULL DEFAULT 0,
  identificacao_ambiente_nfe    integer,  -- 1 production
  serie                         varchar(3),
  especie                       varchar(5),
  calcula_frete_automatico      integer NOT NULL DEFAULT 0,  -- 0 manual freight, 1 from the carrier's table
  retencao_icms_frete           integer NOT NULL DEFAULT 0,  -- 1: ICMS retained on the freight of interstate orders
  retencao_icms_frete_aliquota  numeric,
  retencao_icms_frete_cfop      numeric,
  consulta_sintegra_marchant    integer NOT NULL DEFAULT 0,  -- 1: a manual invoice needs the registry consultation attached for the order
  frete_padrao                  integer,  -- freight modality of a new load list whose order has none,
  utiliza_ordem_entrega         integer NOT NULL DEFAULT 0,  -- 1: sending reverses the loading order into the delivery order,
  utiliza_ordem_carregamento    integer NOT NULL DEFAULT 0,   -- not 0: orders are added with one loading order per call
  tipo_carga                    varchar(2),  -- default cargo type of a load list,
  seq_produto_predominante      integer,     -- default predominant product,
  preencher_cep_automaticamente integer NOT NULL DEFAULT 0  -- 1: the trip's postal codes are filled from company and first client
);
