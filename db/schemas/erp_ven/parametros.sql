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
  dias_maximo_entrega           integer,      -- days from the emission to the latest delivery date
  tipo_dias_maximo_entrega      varchar(1),   -- "U" working days, else calendar days
  validar_tipo_frete_romaneio   integer NOT NULL DEFAULT 0,  -- 1: a load list holds orders of one freight modality
  valida_cliente_dev_romaneio   integer NOT NULL DEFAULT 0,  -- 1: overdue clients need a supervisor on a load list
  tipo_nome_cliente             varchar(1),   -- "R" the order list shows the corporate name, else the trade name
  frete_padrao                  integer,      -- freight modality a new order starts with
  layout_exportacao_dados       integer,      -- order export layout; 3 and 5 need the delivery date
  emitir_alerta_pedido_pendente integer,      -- 1: a new order warns of the user's pending orders of earlier days
  cancelar_aut_pedidos          integer,      -- 1: pending orders are cancelled after dias_cancelamento_pedido days
  emitir_alert_pedido_dt_futura integer,      -- 1: a new order warns of earlier orders with a future delivery
  dias_cancelamento_pedido      integer,
  liberar_preco_acordo_qtde_neg integer NOT NULL DEFAULT 0,  -- 1: the release spreadsheet takes a minimum quantity
  versao_xml_nfe                varchar(10),                  -- NF-e layout version, "4.00"
  importa_pesos_pedido          integer NOT NULL DEFAULT 0,  -- 1: the closing takes the ordered quantities as shipped
  inf_numero_lote_produto       integer NOT NULL DEFAULT 0,
  utiliza_controle_csn          integer NOT NULL DEFAULT 0,  -- 1: load lists carry national sanitary certificates
  utiliza_selo_fiscal           integer NOT NULL DEFAULT 0,  -- 1: load lists carry a fiscal seal
  layout_integracao             varchar(1),  -- 'T': trips monitored by Trafegus
  peso_maximo_balancao          numeric,  -- loading-weight tolerance above the loaded weight (kg)
  peso_minimo_balancao          numeric,  -- and below it
  utiliza_nfe                   integer NOT NULL DEFAULT 0,
  identificacao_ambiente_nfe    integer,  -- 1 production
  serie                         varchar(3),
  especie                       varchar(5),
  calcula_frete_automatico      integer NOT NULL DEFAULT 0,  -- 0 manual freight, 1 from the carrier's table
  retencao_icms_frete           integer NOT NULL DEFAULT 0,  -- 1: ICMS retained on the freight of interstate orders
  retencao_icms_frete_aliquota  numeric,
  retencao_icms_frete_cfop      numeric,
  consulta_sintegra_marchant    integer NOT NULL DEFAULT 0,  -- 1: a manual invoice needs the registry consultation attached for the order
  utiliza_ordem_entrega         integer NOT NULL DEFAULT 0,  -- 1: sending reverses the loading order into the delivery order,
  utiliza_ordem_carregamento    integer NOT NULL DEFAULT 0,   -- not 0: orders are added with one loading order per call
  tipo_carga                    varchar(2),  -- default cargo type of a load list,
  seq_produto_predominante      integer,     -- default predominant product,
  preencher_cep_automaticamente integer NOT NULL DEFAULT 0,  -- 1: the trip's postal codes are filled from company and first client
  distribuicao_marchant         varchar(1),      -- 'A' automatic marchant invoices, 'M' by weight
  fechamento_frete_faturamento  integer NOT NULL DEFAULT 0,  -- 1: freight closed before billing
  incluir_linha_digitavel_danfe integer NOT NULL DEFAULT 0,
  pesquisa_automatica_romaneio  integer NOT NULL DEFAULT 0,  -- 1: the desk searches every minute
  hora_saida_faturamento        integer,                     -- 1: exit time typed before billing
  expedicao_manual_simplificada integer,
  ativar_controle_dt_faturamento integer NOT NULL DEFAULT 0,
  tipo_emissor                  integer,   -- 1: the outside emitter
  travar_fat_valor_divergente   integer NOT NULL DEFAULT 0,
  sequencial_transportadora     integer,  -- carrier of manual invoices
  id_camara_separacao           integer,       -- chamber the separation uses: its goods are not offered for reservation
  observacao_local_entrega      varchar(500),  -- printed among the invoice's lines when filled
  utiliza_monitoramento_viagem  integer NOT NULL DEFAULT 0, -- 1: authorised load lists go to trip monitoring
  -- numbering of stand-alone invoices
  especie_nfse                  varchar(5),
  serie_nfse                    varchar(5),
  controla_numeracao_nota       integer NOT NULL DEFAULT 0,  -- 1: the system numbers the invoices
  especie_nfe_sai_produtor_rural varchar(5),
  serie_nfe_sai_produtor_rural  varchar(5)
);
