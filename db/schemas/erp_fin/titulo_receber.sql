-- Receivable titles.
CREATE TABLE erp_fin.titulo_receber (
  sequencial_titulo_receber bigint PRIMARY KEY,
  codigo_empresa            integer,
  codigo_cliente            integer,
  numero_titulo             varchar(30),
  id_especie_cobranca       integer,
  codigo_banco              integer,
  sequencial_conta_corrente integer,
  seq_conta_correspondente  integer,          -- account of the correspondent bank, when moved there
  data_emissao              timestamp(0),
  data_vencimento           timestamp(0),
  valor                     numeric,
  sequencial_cobranca       bigint,
  sequencial_nota_saida     bigint,
  sequencial_transportadora integer,
  codigo_empenho            integer,          -- commitment, or ledger account with the unified chart
  sequencial_especie_titulo integer,
  codigo_tipo_baixa         integer,
  codigo_representante      integer,
  sequencial_titulo_anterior bigint,
  sequencial_bordero        bigint,
  data_vencimento_original  timestamp(0),
  multa                     numeric,
  mora_diaria               numeric,
  desconto                  numeric,
  data_desconto             timestamp(0),
  data_baixa                timestamp(0),     -- settlement date
  valor_recebido            numeric,
  origem                    varchar(1),       -- D Diversos, P Previsões, F Faturamento, T, A, M, O
  justificativa             varchar(500),
  usuario_baixa             varchar(30),
  comissao                  numeric,
  termo_responsabilidade    numeric,
  usuario_reabertura        varchar(30),
  data_reabertura           timestamp(0),
  data_comissao             timestamp(0),
  abatimento                numeric,
  despesas                  numeric,
  numero_cobranca           numeric,
  numero_recno_dataflex     varchar(30),
  codigo_representante_baixa integer,
  sequencial_ad             bigint,
  codigo_indice             integer,          -- currency (erp_fin.indice)
  data_lucro_perda          timestamp(0),
  codigo_indice_lucro_perda integer,
  valor_lucro_perda         numeric,
  id_contrato               bigint,
  codigo_empresa_local      integer,
  observacao                varchar(1024),
  codigo_cliente_emitente   integer,
  codigo_objeto_custo       integer,
  banco_correspondente      integer,
  data_fechamento_cambio    timestamp(0),
  valor_fechamento_cambio   numeric,
  sequencial_romaneio       bigint,
  manual                    integer,          -- 1 typed by hand (origin D)
  numero_titulo_banco       varchar(30),
  situacao_aprovacao        varchar(1) DEFAULT 'P',  -- P pending edition, N waiting, A approved, R refused
  data_aprovacao            timestamp(0),
  usuario_aprovacao         varchar(30),
  data_integracao           timestamp(0),
  nosso_numero_bcocorrespondente varchar(30),
  supplier_codigo_autorizacao varchar(60),
  id_integracao_plugboleto  varchar(60),
  tipo_remessa              varchar(2),
  retornado_carteira_cobranca integer,
  data_baixa_perda          timestamp(0),
  usuario_criacao           varchar(30) DEFAULT upper(session_user),
  data_criacao              timestamp(0) DEFAULT localtimestamp(0),
  valor_cambio_faturamento  numeric,
  linha_digitavel_boleto    varchar(60),   -- typeable line of the current boleto
  situacao                  varchar(1),     -- 'I' boleto printed on a pre-printed form
  situacao_duplicata        varchar(1),  -- 'G' duplicata not printed, 'I' printed
  titulo_adiantamento       integer NOT NULL DEFAULT 0  -- 1: an advance, never renumbered by the invoice print
);
CREATE SEQUENCE erp_fin.sq_titulo_receber START 1000;
CREATE INDEX titulo_receber_empresa_vencimento ON erp_fin.titulo_receber (codigo_empresa, data_vencimento);
CREATE INDEX titulo_receber_numero ON erp_fin.titulo_receber (numero_titulo);
-- The open titles in the order the title list shows them (due date, then key), so that the list
-- reads them in order instead of sorting its wide rows.
CREATE INDEX titulo_receber_abertos ON erp_fin.titulo_receber (data_vencimento, sequencial_titulo_receber)
  WHERE data_baixa IS NULL;
