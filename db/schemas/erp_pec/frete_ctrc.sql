-- Road freight bills (CTRC; released for issue as CT-e when the company issues CT-e) that the
-- company writes as carrier of its own or other issuers' invoices. A new bill reads back pending
-- ("P") with its inclusion date and user filled by the database.
CREATE SEQUENCE erp_pec.sq_frete_ctrc;
CREATE TABLE erp_pec.frete_ctrc (
  id_frete_ctrc                  bigint PRIMARY KEY,
  codigo_empresa                 integer,
  numero_ctrc                    integer,
  serie                          varchar(5),
  data_emissao                   timestamp(0),
  data_retorno                   timestamp(0),
  data_previsao_entrega          timestamp(0),
  situacao                       varchar(1) NOT NULL DEFAULT 'P',  -- 'P' pending, 'I' printed, 'C' cancelled
  liberado                       integer NOT NULL DEFAULT 0,       -- 1 released for CT-e issue
  situacao_cte                   varchar(1) DEFAULT 'D',           -- 'D' before issue, 'A' authorised
  alterado                       integer,
  usuario_alteracao              varchar(30),
  data_inclusao                  timestamp(0) DEFAULT localtimestamp(0),
  usuario_inclusao               varchar(30) DEFAULT upper(session_user),
  usuario_cancelamento           varchar(30),
  -- parties
  id_entidade_remetente          bigint,
  id_entidade_destinatario       bigint,
  id_entidade_consignatario      bigint,
  propriedade_rural_remetente    integer,
  propriedade_rural_destinatario integer,
  id_propriedade_remetente       bigint,
  id_propriedade_destinatario    bigint,
  endereco_destinatario          varchar(100),
  cidade_destinatario            varchar(60),
  uf_destinatario                varchar(2),
  endereco_consignatario         varchar(100),
  cidade_consignatario           varchar(60),
  uf_consignatario               varchar(2),
  quempaga                       integer,          -- 0 "Pago", 1 "A Pagar", 3 "Pago por"
  -- route and vehicle
  id_cidade_coleta               bigint,
  id_cidade_entrega              bigint,
  id_cidade_placa                bigint,
  uf_placa                       varchar(2),
  marca_veiculo                  varchar(15),
  placa                          varchar(10),
  placa_carreta                  varchar(10),
  codigo_veiculo                 integer,          -- erp_fro.equipamento
  codigo_motorista               integer,          -- erp_rh.funcionario
  transportadora                 integer,          -- erp_ven.transportadora
  tipo_viagem                    varchar(1),       -- 'I' outward, 'V' return
  id_viagem_transportadora       bigint,
  -- cargo and carried invoice
  id_natureza_carga              bigint,
  qtde_volumes                   numeric,
  especie                        varchar(30),
  peso_fatura                    numeric,
  m3_litros                      numeric,
  total_fatura                   numeric,
  unidade_medida                 integer,          -- 0 M3, 1 KG, 2 TON, 3 UNIDADE, 4 LITROS
  sequencial_nota_saida          bigint,           -- the carried outgoing invoice
  nota_saida_transportada        integer,
  serie_nf_transportada          varchar(5),
  emissao_nf_transportada        timestamp(0),
  total_nf_transportada          numeric,
  modelo_nf_transportada         varchar(2),
  nota_propria                   integer,
  notas_manifesto                varchar(4000),    -- invoice numbers the bill carries, comma separated
  -- values and taxes
  codigo_frete                   integer,
  tipo_preco                     integer,          -- 1 meat, 2 flour, 3 tallow
  id_preco_frete                 bigint,
  empresa_origem_frete           integer,
  peso_frete                     numeric,
  valor_subtotal                 numeric,
  valor_sec_cat                  numeric,
  valor_despesas                 numeric,
  valor_pedagio                  numeric,
  valor_outros                   numeric,
  valor_total                    numeric,
  base_calculo                   numeric,
  aliquota                       numeric,
  valor_icms                     numeric,
  aliquota_reducao               numeric,
  situacao_tributacao_icms       varchar(3),
  codigo_natureza_operacao       numeric,          -- CFOP
  -- CT-e data
  numero_rntrc                   varchar(20),
  seguradora                     varchar(60),
  numero_apolice                 varchar(30),
  averbacao                      varchar(40),
  responsavel_seguro             integer,
  tipo_conhecimento              varchar(1),
  tipo_servico                   integer,
  tipo_frete                     varchar(1),
  observacao                     varchar(1000),
  -- documents generated for the freight
  sequencial_nota_entrada        bigint,
  sequencial_nota_saida_frete    bigint
);
CREATE INDEX frete_ctrc_nota_saida ON erp_pec.frete_ctrc (sequencial_nota_saida);
CREATE INDEX frete_ctrc_empresa_emissao ON erp_pec.frete_ctrc (codigo_empresa, data_emissao);
-- A CT-e number is used once in a company's series: a second bill with it is refused.
CREATE UNIQUE INDEX frete_ctrc_numero_uk ON erp_pec.frete_ctrc (codigo_empresa, serie, numero_ctrc);
