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
  filtro_categoria_pedido       integer NOT NULL DEFAULT 0, -- categories of the agent (0), the client (1), both (2 agent's first, 3 client's first)
  utiliza_nfe                   integer NOT NULL DEFAULT 0,
  identificacao_ambiente_nfe    integer,   -- 1 production, 2 homologation
  tipo_emissor                  integer,   -- 1: the outside emitter
  utiliza_selo_fiscal           integer NOT NULL DEFAULT 0,
  serie                         varchar(5),
  travar_fat_valor_divergente   integer NOT NULL DEFAULT 0,
  sequencial_transportadora     integer   -- carrier of manual invoices
);
