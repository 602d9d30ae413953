-- Items of the sales orders. TIPO_UNIDADE_MEDIDA "U" sold by unit (boxes), "P" by weight;
-- MODO_EMBARQUE "B" manual shipping, "L" by the reader. QUANTIDADE_CORTE is what was cut from the
-- item for lack of stock, QUANTIDADE_RESGATADA the part of the cut taken back into an order.
CREATE SEQUENCE erp_ven.sq_item_pedido;
CREATE TABLE erp_ven.item_pedido (
  sequencial_item_pedido         bigint PRIMARY KEY,
  sequencial_pedido              bigint NOT NULL,
  sequencial_produto             integer,
  quantidade                     numeric,
  quantidade_original            numeric,
  valor_unitario                 numeric,
  valor_unitario_tabela          numeric,
  valor_unitario_minimo          numeric,
  acrescimo_financeiro           numeric NOT NULL DEFAULT 0,
  desconto                       numeric,
  tipo_unidade_medida            varchar(1),
  data_validade                  timestamp(0),
  modo_embarque                  varchar(1),
  preco_custo                    numeric,
  expedido                       integer NOT NULL DEFAULT 0,
  rotulo                         varchar(20),
  peso_minimo_expedicao          numeric,
  peso_minimo_negociado          numeric,
  comissao                       numeric,
  permite_carregar_producao_dia  integer,
  peso_bruto                     numeric,
  quantidade_expedido            numeric,
  quantidade_peso                numeric,
  quantidade_peso_bruto          numeric,
  quantidade_corte               numeric,
  quantidade_resgatada           numeric,
  peso_corte                     numeric,
  data_corte                     timestamp(0),
  usuario_corte                  varchar(30),
  justificativa_corte            varchar(100),
  data_descarte                  timestamp(0),
  usuario_descarte               varchar(30),
  desativar_contrato             integer NOT NULL DEFAULT 0,
  sequencial_produto_faturamento integer,
  unidade_medida_faturamento     varchar(6),
  quantidade_faturamento         numeric,
  valor_unitario_faturamento     numeric,
  id_ordem_venda                 bigint,
  id_destino_abate               integer,
  limite_credito_cliente         numeric,
  trava_qtde_item_refaturado     integer NOT NULL DEFAULT 0,
  codigo_item_pedido_cliente     integer,
  codigo_produto_cliente         varchar(30),
  quantidade_auxiliar            numeric,
  observacao                     varchar(500),
  peso_medio_estoque             numeric,
  numero_drawnback               varchar(30),
  id_campanha_fifo               bigint,
  sequencial_tabela_preco        integer,
  embalagem              varchar(1),      -- 'L': loose (sold by weight)
  seq_conta_corrente_entrada bigint,       -- stock entry the item came from (erp_ven.conta_corrente_produto)
  cancelado                      integer,  -- 1: short at the load-list closing
  numero_lote_produto            varchar(30),
  quantidade_faturar             numeric,
  desconto_contratual            numeric,  -- contractual discount percent
  id_cultura                     integer   -- crop the product is bought for (erp_agr.cultura)
);
CREATE INDEX item_pedido_pedido ON erp_ven.item_pedido (sequencial_pedido);
