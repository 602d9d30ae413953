-- Order categories.
CREATE TABLE erp_ven.categoria_pedido (
  sequencial_categoria_pedido integer PRIMARY KEY,
  descricao                   varchar(60),
  ativa                       integer NOT NULL DEFAULT 1,
  consulta_sit_cliente_sefaz  integer,  -- 1 or NULL: the clients of its orders are checked in the registry
  bloqueio_por_limite           integer NOT NULL DEFAULT 0,  -- 1: orders of the category are held by the credit limit
  necessita_aprovacao           varchar(1),
  tolerancia                    numeric,                     -- credit tolerance, percent of the credit limit
  utiliza_cota_estoque          integer NOT NULL DEFAULT 0,
  informar_qtde_aux_mov_estoque integer NOT NULL DEFAULT 0,
  gerar_nota_remessa            integer NOT NULL DEFAULT 0,  -- 1: remittance on behalf of a third party
  categoria_default             integer NOT NULL DEFAULT 0,
  faturamento_produto_falta     integer NOT NULL DEFAULT 0,  -- 1: the order needs the return invoice of the goods
  sub_operacao                  varchar(5),                  -- 'EXP': export sales
  venda_exportacao_indireta     integer NOT NULL DEFAULT 0,   -- 1: goods bought to be exported, sold on
  codigo_objeto_custo         integer,     -- cost object; a load list holds orders of one cost object
  gera_doc_sem_validade_fiscal integer NOT NULL DEFAULT 0,  -- 1: documents of no fiscal value, numbered per kind and series,
  serie_categoria             varchar(3),
  especie_categoria           varchar(5),
  operacao                      varchar(1),
  serie                         varchar(5),
  especie                       varchar(5),
  valida_suframa                integer,   -- 1: a client's SUFRAMA registration must still be valid
  gera_consistencia_entrada     integer,   -- 1: shipped goods raise the entry consistency
  permissao_empresa             integer,   -- 1: only the companies of erp_ven.categoria_pedido_empresa use it
  retorno_benef_terceiro        integer,   -- 1: goods returned to a third party (its own stock must exist)
  frete_valor_fixo              integer,   -- 1: the freight of a meat-packing invoice enters its total
  vencimento_nota               varchar(1), -- 'A': invoices print "C/APRES." (at sight) as the due date
  venda_exportacao_lote         integer,   -- 1: export sale from a batch-formation shipment
  id_modelo_documento_efd       integer,   -- model of its documents (erp_fis.modelo_documento_efd)
  -- stand-alone invoices
  permite_nota_avulsa           integer NOT NULL DEFAULT 0,  -- 1: usable on stand-alone invoices
  utiliza_serie_especifica      integer NOT NULL DEFAULT 0,  -- 1: its own species and series
  serie_especifica              varchar(5),
  especie_especifica            varchar(5),
  nota_servico_eletronica       integer NOT NULL DEFAULT 0,  -- 1: electronic service invoice (NFS-e)
  nfe_produtor_rural            integer NOT NULL DEFAULT 0,  -- 1: rural-producer NF-e
  nota_transferencia_icms       integer NOT NULL DEFAULT 0,  -- 1: ICMS transfer (emission purpose 3)
  nota_complemento              integer NOT NULL DEFAULT 0,  -- 1: complement of another invoice
  obrigatorio_titulo_receber    integer,                     -- 2: no receivables
  cupom_fiscal_referenciado     integer NOT NULL DEFAULT 0,  -- 1: refers to a fiscal coupon (ECF)
  nfe_transmitida_fora_sistema  integer NOT NULL DEFAULT 0,  -- 1: its NF-e is transmitted by another system
  informar_os_terceiro          integer NOT NULL DEFAULT 0,  -- 1: service orders and containers are typed
  informar_ref_nfe              integer NOT NULL DEFAULT 0   -- 1: lists referenced NF-e
);
