-- Sales orders. SITUACAO: "E" not yet approved, "A" approved, "C" cancelled, "F" invoiced,
-- "R" rejected. FECHADO 1 = closed by the clerk. The order total is not stored: it is the sum of
-- the items.
CREATE SEQUENCE erp_ven.sq_pedido;
CREATE TABLE erp_ven.pedido (
  sequencial_pedido              bigint PRIMARY KEY,
  numero_pedido                  integer,
  codigo_empresa                 integer,
  codigo_cliente                 integer,
  codigo_entidade_cliente        integer,
  codigo_representante           integer,
  codigo_entidade_representante  integer,
  forma_pedido                   varchar(2),
  codigo_equipe_venda            integer,
  id_equipe_venda                bigint,
  id_secao_comercial             bigint,
  sequencial_regiao_venda        integer,
  sequencial_categoria_pedido    integer,
  sequencial_tabela_preco        integer,
  sequencial_condicao_pagamento  integer,
  id_especie_cobranca            integer,
  situacao                       varchar(1) NOT NULL DEFAULT 'E',
  fechado                        integer NOT NULL DEFAULT 0,
  revalidar_pedido               integer NOT NULL DEFAULT 0,
  data_emissao                   timestamp(0),
  data_entrega                   timestamp(0),
  data_embarque                  timestamp(0),
  data_faturamento               timestamp(0),
  data_cancelamento              timestamp(0),
  sequencial_motivo_cancelamento integer,
  sequencial_romaneio            bigint,
  ordem_carregamento             integer,
  modo_embarque                  integer,
  pedido_refaturado              integer NOT NULL DEFAULT 0,
  sequencial_pedido_origem       bigint,
  distribuicao_rede              integer NOT NULL DEFAULT 0,
  situacao_sintegra              varchar(1),
  nota_devolucao                 bigint,
  reentrega                      integer NOT NULL DEFAULT 0,
  quantidade_prevista            numeric,
  codigo_modalidade_frete        integer,
  cobrar_frete_venda             integer,
  valor_frete                    numeric,
  codigo_cliente_remessa         integer,
  pedido_cliente                 varchar(15),
  cartao_situacao                varchar(1),
  id_link                        varchar(100),
  url_link                       varchar(500),
  sequencial_local_entrega       bigint,
  pedido_plataforma              integer NOT NULL DEFAULT 0,
  desconto_especial              numeric,
  condicao_desconto_acrescer     integer NOT NULL DEFAULT 0,
  bloqueia_forma_expedicao       integer NOT NULL DEFAULT 0,
  observacao_pedido              varchar(2000),
  observacao_corpo_nota          varchar(2000),
  observacao                     varchar(2000),
  observacao_nota                varchar(2000),
  expedido                       integer NOT NULL DEFAULT 0,
  local_expedicao             varchar(1),
  situacao_sefaz_faturamento  varchar(1),   -- "H" enabled, "B" blocked, "N" not consulted
  situacao_sefaz_expedicao    varchar(1),
  order_number_link           varchar(100),
  data_alteracao              timestamp(0),
  desconto_promocional           numeric,
  desconto_duplicata             numeric,
  usuario_digitacao              varchar(30),   -- who typed the order (database user, upper case)
  tipo_frete                     varchar(1),    -- "F" paid by the buyer (modalities 1, 2, 4), else "C"
  numero_reservado_nota          integer,       -- invoice number reserved for the order
  serie_reservado_nota           varchar(3),
  data_criacao                   timestamp(0),
  impresso                       integer NOT NULL DEFAULT 0,   -- 1: printed by the order report
  sequencial_romaneio_anterior   bigint,    -- load list the order was on before a grouping
  usuario_inclusao_romaneio      varchar(30),     -- who put the order on its load list (or the supervisor who allowed it)
  data_inclusao_romaneio         timestamp(0),
  frete_base_icms_retencao       numeric,         -- ICMS retained on the freight of an interstate order
  frete_aliquota_icms_retencao   numeric,
  frete_valor_icms_retencao      numeric,
  frete_cfop_retencao            numeric,
  frete_valor_servico_retencao   numeric,
  valor_frete_pagar              numeric,         -- freight payable to the carrier for this order
  rateio_frete                   integer,
  despesa_adicional              numeric,
  data_chegada                   timestamp(0),     -- arrival at the client
  reimprimir_nota                integer,
  data_impressao_nota            timestamp(0),
  mercado                        varchar(1),  -- 'I' internal, 'E' export
  sequencial_setor_venda         integer,     -- sales sector, the region's (erp_fin.regiao_venda)
  sequencial_porto               integer      -- port of origin of an export order (erp_ven.porto)
);
CREATE INDEX pedido_cliente_emissao ON erp_ven.pedido (codigo_cliente, data_emissao);
CREATE INDEX pedido_origem ON erp_ven.pedido (sequencial_pedido_origem);
CREATE INDEX pedido_romaneio ON erp_ven.pedido (sequencial_romaneio);
-- the load lists with a returned order (the billing desk leaves them out), read without the rest
CREATE INDEX pedido_romaneio_devolucao ON erp_ven.pedido (sequencial_romaneio) WHERE nota_devolucao IS NOT NULL;
CREATE INDEX pedido_empresa_emissao ON erp_ven.pedido (codigo_empresa, data_emissao);
CREATE INDEX pedido_empresa_numero ON erp_ven.pedido (codigo_empresa, numero_pedido);
