-- CT-e (electronic freight bills) the company issues as road carrier. A CT-e is created outside
-- the console with its child rows and closed for emission (FECHADO 1); the console writes it as
-- text, sends it and records the tax authority's answer.
-- SITUACAO: 'D' typing (also rejected), 'P' processing, 'A' authorised, 'G' denied, 'C' cancelled.
-- TIPO_CTE: 0 normal, 1 complement of values, 2 annulment, 3 substitute.
-- TIPO_SERVICO: 0 normal, 1 subcontracting, 2 redispatch, 3 intermediate redispatch, 4 multimodal.
-- TOMADOR_PAPEL (and EMISSOR_DOC_ANTERIOR_PAPEL): 0 sender, 1 dispatcher, 2 receiver,
-- 3 addressee, 4 another party (the TOMADOR_* columns).
-- FORMA_EMISSAO: 1 normal, 5 FS-DA, 7 SVC-RS, 8 SVC-SP.
-- The parties are stored as they were when the CT-e was made (the document must not change when
-- an entity's register does).
CREATE SEQUENCE erp_fis.sq_cte;
CREATE SEQUENCE erp_fis.sq_cte_numero_lote;
CREATE TABLE erp_fis.cte (
  id_cte                      bigint PRIMARY KEY,
  codigo_empresa              integer NOT NULL,
  id_categoria_cte            bigint,
  id_cte_viagem_pedido        bigint,          -- trip order of the CT-e (erp_fis.cte_viagem_pedido)
  id_cte_viagem               bigint,          -- trip of a CT-e tied to the trip directly
  especie                     varchar(5) NOT NULL DEFAULT 'CTe',  -- 'CTe', or 'CT' a paper freight bill
  modelo                      varchar(2) NOT NULL DEFAULT '57',
  serie                       integer,
  numero_documento            integer,
  codigo_numerico             varchar(8),       -- cCT
  digito_verificador          integer,          -- cDV, the key's check digit
  chave_acesso                varchar(44),
  situacao                    varchar(1) NOT NULL DEFAULT 'D',
  fechado                     integer NOT NULL DEFAULT 0,
  versao_modal                varchar(4),       -- layout: '4.00', '3.00', anything else 2.00
  tipo_cte                    integer NOT NULL DEFAULT 0,
  tipo_servico                integer NOT NULL DEFAULT 0,
  tipo_impressao              integer DEFAULT 1,  -- DACTE orientation: 1 portrait, 2 landscape
  forma_pagamento             integer,          -- 0 paid, 1 to pay, 2 other (2.00 layout)
  processo_emissao            integer DEFAULT 0,
  versao_processo             varchar(20),
  cfop                        varchar(4),
  natureza_operacao           varchar(60),
  data_emissao                timestamp(0),
  fuso_horario                varchar(6),       -- '-03:00'
  forma_emissao               integer NOT NULL DEFAULT 1,
  contingencia_data           timestamp(0),
  contingencia_justificativa  varchar(256),
  usuario_transmissao         varchar(30),
  numero_protocolo            varchar(20),
  data_autorizacao            timestamp(0),
  numero_protocolo_cancelamento varchar(20),
  data_cancelamento           timestamp(0),
  justificativa_cancelamento  varchar(255),
  usuario_cancelamento        varchar(30),
  arquivo_tx2                 text,
  arquivo_cte                 text,             -- the authorised XML as the service returned it
  xml_cancelamento            text,             -- the cancellation event XML
  -- places
  codigo_municipio_envio      varchar(7),
  municipio_envio             varchar(60),
  uf_envio                    varchar(2),
  codigo_municipio_inicio     varchar(7),
  municipio_inicio            varchar(60),
  uf_inicio                   varchar(2),
  codigo_municipio_fim        varchar(7),
  municipio_fim               varchar(60),
  uf_fim                      varchar(2),
  retira                      integer DEFAULT 1,  -- 0 the receiver collects at the airport/branch, 1 not
  -- issuer
  emitente_id_entidade        bigint,
  emitente_razao_social       varchar(100),
  emitente_nome_fantasia      varchar(100),
  emitente_cnpj               varchar(14),
  emitente_inscricao_estadual varchar(20),
  emitente_logradouro         varchar(100),
  emitente_numero             varchar(10),
  emitente_complemento        varchar(60),
  emitente_bairro             varchar(60),
  emitente_codigo_municipio   varchar(7),
  emitente_cidade             varchar(60),
  emitente_cep                varchar(9),
  emitente_uf                 varchar(2),
  emitente_fone               varchar(14),
  emitente_rntrc              varchar(8),
  emitente_regime_tributario  integer,          -- CRT
  -- sender, dispatcher, receiver, addressee and the other taker, each with the same columns
  remetente_id_entidade       bigint,
  remetente_razao_social      varchar(100),
  remetente_nome_fantasia     varchar(100),
  remetente_cnpj              varchar(14),
  remetente_cpf               varchar(11),
  remetente_inscricao_estadual varchar(20),
  remetente_logradouro        varchar(100),
  remetente_numero            varchar(10),
  remetente_complemento       varchar(60),
  remetente_bairro            varchar(60),
  remetente_codigo_municipio  varchar(7),
  remetente_cidade            varchar(60),
  remetente_cep               varchar(9),
  remetente_uf                varchar(2),
  remetente_codigo_pais       varchar(4),
  remetente_pais              varchar(60),
  remetente_fone              varchar(14),
  remetente_email             varchar(200),
  remetente_naocontribuinte_icms integer DEFAULT 0,
  expedidor_id_entidade       bigint,
  expedidor_razao_social      varchar(100),
  expedidor_cnpj              varchar(14),
  expedidor_cpf               varchar(11),
  expedidor_inscricao_estadual varchar(20),
  expedidor_logradouro        varchar(100),
  expedidor_numero            varchar(10),
  expedidor_complemento       varchar(60),
  expedidor_bairro            varchar(60),
  expedidor_codigo_municipio  varchar(7),
  expedidor_cidade            varchar(60),
  expedidor_cep               varchar(9),
  expedidor_uf                varchar(2),
  expedidor_codigo_pais       varchar(4),
  expedidor_pais              varchar(60),
  expedidor_fone              varchar(14),
  expedidor_naocontribuinte_icms integer DEFAULT 0,
  recebedor_id_entidade       bigint,
  recebedor_razao_social      varchar(100),
  recebedor_cnpj              varchar(14),
  recebedor_cpf               varchar(11),
  recebedor_inscricao_estadual varchar(20),
  recebedor_logradouro        varchar(100),
  recebedor_numero            varchar(10),
  recebedor_complemento       varchar(60),
  recebedor_bairro            varchar(60),
  recebedor_codigo_municipio  varchar(7),
  recebedor_cidade            varchar(60),
  recebedor_cep               varchar(9),
  recebedor_uf                varchar(2),
  recebedor_codigo_pais       varchar(4),
  recebedor_pais              varchar(60),
  recebedor_fone              varchar(14),
  recebedor_naocontribuinte_icms integer DEFAULT 0,
  destinatario_id_entidade    bigint,
  destinatario_razao_social   varchar(100),
  destinatario_cnpj           varchar(14),
  destinatario_cpf            varchar(11),
  destinatario_inscricao_estadual varchar(20),
  destinatario_suframa        varchar(9),
  destinatario_logradouro     varchar(100),
  destinatario_numero         varchar(10),
  destinatario_complemento    varchar(60),
  destinatario_bairro         varchar(60),
  destinatario_codigo_municipio varchar(7),
  destinatario_cidade         varchar(60),
  destinatario_cep            varchar(9),
  destinatario_uf             varchar(2),
  destinatario_codigo_pais    varchar(4),
  destinatario_pais           varchar(60),
  destinatario_fone           varchar(14),
  destinatario_email          varchar(200),
  destinatario_naocontribuinte_icms integer DEFAULT 0,
  tomador_papel               integer NOT NULL DEFAULT 0,
  tomador_id_entidade         bigint,
  tomador_razao_social        varchar(100),
  tomador_nome_fantasia       varchar(100),
  tomador_cnpj                varchar(14),
  tomador_cpf                 varchar(11),
  tomador_inscricao_estadual  varchar(20),
  tomador_logradouro          varchar(100),
  tomador_numero              varchar(10),
  tomador_complemento         varchar(60),
  tomador_bairro              varchar(60),
  tomador_codigo_municipio    varchar(7),
  tomador_cidade              varchar(60),
  tomador_cep                 varchar(9),
  tomador_uf                  varchar(2),
  tomador_codigo_pais         varchar(4),
  tomador_pais                varchar(60),
  tomador_fone                varchar(14),
  tomador_email               varchar(200),
  tomador_naocontribuinte_icms integer DEFAULT 0,
  -- pickup place other than the sender's (2.00 layout)
  retirada_diferente          integer DEFAULT 0,
  retirada_cnpj               varchar(14),
  retirada_nome               varchar(100),
  retirada_logradouro         varchar(100),
  retirada_numero             varchar(10),
  retirada_bairro             varchar(60),
  retirada_codigo_municipio   varchar(7),
  retirada_cidade             varchar(60),
  retirada_uf                 varchar(2),
  -- values and taxes
  valor_prestacao_servico_total numeric(15,2),
  valor_prestacao_serv_receber numeric(15,2),
  valor_total_carga           numeric(15,2),
  produto_predominante        varchar(60),
  icms_simples_nacional       integer DEFAULT 0,
  icms_cst                    varchar(2),
  icms_base_calculo           numeric(15,2),
  icms_aliquota               numeric(7,2),
  icms_aliquota_reducao       numeric(7,2),
  icms_valor                  numeric(15,2),
  difa_aliquota_uf_destino    varchar(10),      -- destination-state rate as text with a decimal point
  difa_base_calculo           numeric(15,2),
  difa_aliquota_interna       numeric(7,2),
  difa_aliquota_interestadual numeric(7,2),
  difa_percentual_partilha    numeric(7,2),
  difa_valor_uf_destino       numeric(15,2),
  difa_valor_uf_inicio        numeric(15,2),
  difa_percentual_fcp         numeric(7,2),
  difa_valor_fcp              numeric(15,2),
  observacoes_gerais          varchar(2000),    -- xObs
  observacao_fisco            varchar(2000),    -- infAdFisco
  -- road modal
  rntrc                       varchar(8),
  data_previsao_entrega       timestamp(0),
  lotacao                     integer DEFAULT 0,
  ciot                        varchar(12),
  -- substitution, annulment, complement and reference
  chave_cte_substituido       varchar(44),
  tomador_papel_substituido   integer,
  tomador_id_entidade_substituido bigint,
  tomador_contribuinte        integer DEFAULT 1,   -- the taker is an ICMS taxpayer
  tomador_chave_nfe           varchar(44),         -- the taker's NF-e (substitution)
  tomador_chave_cte           varchar(44),         -- the taker's CT-e (substitution)
  tomador_doc_cnpj            varchar(14),         -- the taker's own paper document (substitution)
  tomador_doc_modelo          varchar(2),
  tomador_doc_serie           varchar(3),
  tomador_doc_numero          varchar(9),
  tomador_doc_valor           numeric(15,2),
  tomador_doc_data_emissao    timestamp(0),
  chave_cte_anulacao          varchar(44),         -- annulment CT-e of a substitution
  chave_cte_anulado           varchar(44),         -- CT-e annulled by an annulment CT-e
  data_declaracao_anulacao    timestamp(0),
  chave_cte_complementado     varchar(44),
  chave_cte_referenciado      varchar(44),
  ctesub_valor_documento      numeric(15,2),
  emissor_doc_anterior_papel  integer,
  -- subcontracted vehicle owner of the trip
  subcontratado_id_entidade   bigint,
  subcontratado_adiantamento  numeric(15,2),
  data_criacao                timestamp(0),
  usuario_criacao             varchar(30)
);
CREATE INDEX cte_por_viagem_pedido ON erp_fis.cte (id_cte_viagem_pedido);
CREATE INDEX cte_por_viagem ON erp_fis.cte (id_cte_viagem);
CREATE INDEX cte_por_chave ON erp_fis.cte (chave_acesso);
