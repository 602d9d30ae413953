-- Load lists.
CREATE TABLE erp_ven.romaneio (
  sequencial_romaneio        bigint PRIMARY KEY,
  codigo_empresa             integer,
  sequencial_romaneio_mestre bigint,          -- master load list of a child load list
  id_pesagem                 bigint,
  local_expedicao            varchar(1),
  placa_veiculo              varchar(10),
  numero_lacre               varchar(30),
  data                       timestamp(0),
  data_saida                 timestamp(0),
  sequencial_regiao_venda    integer,
  usuario_visto              varchar(30),
  liberado                   integer,
  expedido                   integer,
  uf_placa                   varchar(2),
  codigo_veiculo             integer,
  placa_carreta              varchar(10),
  placa_carreta2             varchar(10),
  sequencial_transportadora  integer,
  -- Billing desk: state, freight, weighing release and billing release of the load list.
  horario_lacre              timestamp(0),  -- time the seal was put on
  data_liberacao_faturamento timestamp(0),  -- closing: released for billing
  usuario_liberacao_faturamento varchar(30),
  id_armazem_exportacao      integer,  -- export warehouse the goods ship from or to
  sequencial_nota_entrada    bigint,  -- the warehouse's return note
  arquivo_importado          bytea,  -- warehouse return file stored by the import (null: none)
  codigo_motorista           integer,  -- erp_rh.funcionario
  codigo_entregador          integer,
  codigo_entregador2         integer,
  quantidade_gancho          integer,
  quantidade_pallet          integer,
  numero_certificado         varchar(30),
  carregamento               varchar(30),
  selo_fiscal_numero         varchar(20),
  selo_fiscal_digito         varchar(2),
  selo_fiscal_serie          varchar(5),
  numero_container           varchar(20),
  numero_lacre_agencia       varchar(30),
  lacre_navio                varchar(30),
  lacre_inspecao             varchar(30),
  diferenca_peso             numeric,          -- truck weighing minus the load lists' gross weight (0: inside the tolerance)
  data_liberacao_peso        timestamp(0),     -- release of the weight difference
  usuario_liberacao_peso     varchar(30),
  justificativa_liberacao_peso varchar(1020),
  codigo_objeto_custo        integer,
  codigo_modalidade_frete    integer,
  observacoes                varchar(2000),
  valor_frete_tabela         numeric,          -- freight rate of the table (per kg, km, closed value, by the table)
  valor_descarga             numeric,
  valor_pedagio              numeric,
  valor_seguro               numeric,
  despesa_adicional_frete    numeric,
  pagar_entrega              integer,
  justificativa_alteracao_frete varchar(1000),
  data_fechamento_frete      timestamp(0),     -- freight closed (null: open)
  usuario_fechamento_frete   varchar(30),
  valor_frete                numeric,          -- freight payable to the carrier
  capacidade_carga           numeric,
  frete                      varchar(1),
  despesa_adicional_pedido   numeric,
  tipo_carga                 varchar(2),       -- MDF-e cargo type (erp_fis.v_tipo_carga),
  sq_produto_predominante    integer,          -- predominant product of the MDF-e,
  cep_inicial                varchar(9),
  cep_final                  varchar(9),
  situacao                   varchar(1),           -- 'C' cancelled
  transbordo_carga           integer,
  horario_saida              varchar(5),
  horario_saida_remessa      varchar(5),
  exportacao                 integer,
  distribuir                 varchar(1),
  id_mdfe                    bigint,
  marchant                   integer,
  data_baixa                 timestamp(0),     -- load list closed (its folder settled)
  nome_motorista             varchar(60),       -- driver typed on the load list when no employee is linked
  status_monitoramento       varchar(1)        -- trip monitoring: 'P' pending, '0' to send again
);
CREATE INDEX romaneio_pesagem ON erp_ven.romaneio (id_pesagem);
CREATE INDEX romaneio_data ON erp_ven.romaneio (data);
CREATE INDEX romaneio_mestre ON erp_ven.romaneio (sequencial_romaneio_mestre);
