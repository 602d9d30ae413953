-- MDF-e (electronic cargo manifest, model 58) of a billed load list or of a trip. The billing run
-- creates it with its number, key and child rows; the document console sends, resolves,
-- cancels and closes it.
-- SITUACAO_MDFE: 'D' typing (not yet sent), 'P' processing, 'A' authorised, 'C' cancelled,
-- 'G' denied, 'E' closed. SITUACAO_FECHAMENTO 'F': the manifest is complete and may be sent.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_mdfe;
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_mdfe_numero;
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_mdfe_numero_lote;
CREATE TABLE erp_fis.mdfe (
  id_mdfe                       bigint PRIMARY KEY,
  codigo_empresa                integer,
  sequencial_romaneio           bigint,
  id_cte_viagem                 bigint,              -- trip of the company's own freight
  situacao_mdfe                 varchar(1) NOT NULL DEFAULT 'D',
  situacao_fechamento           varchar(1) NOT NULL DEFAULT 'F',
  data_criacao                  timestamp(0),
  usuario_criacao               varchar(30),
  numero_mdfe                   integer,
  serie                         varchar(3),
  modelo                        varchar(2) DEFAULT '58',
  data_emissao                  timestamp(0),
  chave_acesso                  varchar(44),
  tipo_ambiente                 integer DEFAULT 2,   -- tpAmb: 1 production, 2 homologation
  tipo_emitente                 integer DEFAULT 2,   -- tpEmit: 1 carrier, 2 own cargo
  tipo_transportador            varchar(3),          -- 'ETC', 'TAC', 'CTC' or null
  modal                         integer DEFAULT 1,   -- 1 road
  forma_emissao                 integer NOT NULL DEFAULT 1,  -- 1 normal, 2 contingency
  processo_emissao              integer DEFAULT 0,
  versao_processo               varchar(20),
  uf_inicio                     varchar(2),
  uf_fim                        varchar(2),
  valor_carga                   numeric(15,2),
  codigo_unidade                varchar(2) DEFAULT '01',     -- cUnid: 01 kg, 02 ton
  peso_bruto                    numeric(15,4),
  informacao_fisco              varchar(2000),
  informacao_complementar       varchar(4000),
  tipo_carga                    integer,
  produto_predominante          varchar(120),
  ean_produto                   varchar(14),
  id_classificacao_fiscal       bigint,              -- NCM of the predominant product
  rntrc                         varchar(8),
  contingencia_data             timestamp(0),
  contingencia_justificativa    varchar(256),
  usuario_transmissao           varchar(30),
  data_autorizacao              timestamp(0),
  numero_protocolo              varchar(20),
  arquivo_tx2                   text,
  arquivo_mdfe                  text,                -- authorised XML
  xml_cancelamento              text,
  data_cancelamento             timestamp(0),
  usuario_cancelamento          varchar(30),
  numero_protocolo_cancelamento varchar(20),
  justificativa_cancelamento    varchar(256),
  data_encerramento             timestamp(0),
  numero_protocolo_encerramento varchar(20),
  usuario_encerramento          varchar(30)
);
CREATE INDEX mdfe_romaneio ON erp_fis.mdfe (sequencial_romaneio);
CREATE INDEX mdfe_chave ON erp_fis.mdfe (chave_acesso);
