-- Purchase orders and their items as the incoming invoices read them: the order's document
-- number, supplier, company, process, approval and settlement, totals; the items' ordered and
-- received quantities and values. Closing an invoice adds its quantities to the items it received.
CREATE TABLE IF NOT EXISTS erp_mat.ordem_compra (
  numero_ordem_compra integer NOT NULL,
  ano_ordem_compra    integer NOT NULL,
  data_emissao        timestamp(0),
  PRIMARY KEY (numero_ordem_compra, ano_ordem_compra)
);
ALTER TABLE erp_mat.ordem_compra
  ADD COLUMN IF NOT EXISTS numero_ordem      varchar(30),
  ADD COLUMN IF NOT EXISTS codigo_empresa    integer,
  ADD COLUMN IF NOT EXISTS codigo_fornecedor integer,
  ADD COLUMN IF NOT EXISTS previsao_entrega  timestamp(0),
  ADD COLUMN IF NOT EXISTS valor_total       numeric(15,2),
  ADD COLUMN IF NOT EXISTS codigo_indice     integer,
  ADD COLUMN IF NOT EXISTS id_integracao     varchar(30),
  ADD COLUMN IF NOT EXISTS ano_processo      integer,
  ADD COLUMN IF NOT EXISTS numero_processo   integer,
  ADD COLUMN IF NOT EXISTS enviada           integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aprovado          varchar(1),
  ADD COLUMN IF NOT EXISTS data_baixa        timestamp(0),
  ADD COLUMN IF NOT EXISTS codigo_empenho    integer,
  ADD COLUMN IF NOT EXISTS valor_descontos   numeric(15,2),
  ADD COLUMN IF NOT EXISTS ipi               numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_acrescimos  numeric(15,2);

CREATE TABLE IF NOT EXISTS erp_mat.item_compra (
  id_item_compra      bigint PRIMARY KEY,
  numero_ordem_compra integer NOT NULL,
  ano_ordem_compra    integer NOT NULL,
  codigo_material     integer NOT NULL,
  quantidade          numeric(15,4) NOT NULL DEFAULT 0,
  quantidade_recebida numeric(15,4) NOT NULL DEFAULT 0,
  valor_unitario      numeric(15,6) NOT NULL DEFAULT 0,
  frete               numeric(15,2),
  valor_icms_st       numeric(15,2),
  valor_ipi           numeric(15,2),
  desconto_valor      numeric(15,2),
  acrescimo_valor     numeric(15,2),
  valor_total         numeric(15,2),
  aprovado            integer NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS item_compra_ordem ON erp_mat.item_compra (numero_ordem_compra, ano_ordem_compra);

-- What closing an invoice added to the received quantities of the order items, so that reopening
-- takes back exactly that.
CREATE TABLE IF NOT EXISTS erp_mat.entrega_ordem_compra_nota (
  sequencial_nota_entrada bigint NOT NULL,
  id_item_compra          bigint NOT NULL,
  quantidade              numeric(15,4) NOT NULL,
  PRIMARY KEY (sequencial_nota_entrada, id_item_compra)
);

-- The findings of the conference of an invoice against its orders: 'O' blocks closing, 'A' is a
-- warning; 'R' resolved.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_nota_entrada_divergencia;
CREATE TABLE IF NOT EXISTS erp_mat.nota_entrada_divergencia (
  id_nota_entrada_divergencia bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_nota_entrada_divergencia'),
  sequencial_nota_entrada     bigint NOT NULL,
  descricao                   varchar(4000),
  valor_a                     varchar(100),
  valor_b                     varchar(100),
  tipo                        varchar(1) NOT NULL,
  situacao                    varchar(1) NOT NULL DEFAULT 'P',
  tipo_divergencia            varchar(2) NOT NULL DEFAULT 'NO',
  codigo_material             integer
);
CREATE INDEX IF NOT EXISTS nota_entrada_divergencia_nota ON erp_mat.nota_entrada_divergencia (sequencial_nota_entrada);

ALTER TABLE erp_mat.nota_entrada_parametros
  ADD COLUMN IF NOT EXISTS forma_baixar_divergencia integer NOT NULL DEFAULT 0;
-- The users a company allows to settle divergences.
CREATE TABLE IF NOT EXISTS erp_mat.parametro_materiais_usuario_cp (
  codigo_empresa integer NOT NULL,
  usuario        varchar(30) NOT NULL,
  PRIMARY KEY (codigo_empresa, usuario)
);

-- 2 = the stock control of this installation keeps the physical reception's divergences open.
ALTER TABLE erp.config_erp ADD COLUMN IF NOT EXISTS versao_controle_estoque integer;

-- A finding sent to the purchasing department as an item of an occurrence.
CREATE TABLE IF NOT EXISTS erp_mat.nota_entrada_ocorr_item (
  id_nota_entrada_ocorr_item  bigint PRIMARY KEY,
  id_nota_entrada_ocorrencia  bigint,
  id_nota_entrada_divergencia bigint,
  tipo_divergencia            varchar(2),
  id_ocorrencias_compras      integer,
  justificativa               varchar(4000),
  situacao                    varchar(1)
);

-- The approval requests of an invoice's warnings, where the company settles them through the
-- workflow: P pending, A approved, R rejected, V endorsed (set outside the incoming invoices).
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_aprovacao_diverg_workflow;
CREATE TABLE IF NOT EXISTS erp_mat.aprovacao_divergencia_workflow (
  id_aprovacao_diverg_workflow bigint PRIMARY KEY,
  sequencial_nota_entrada      bigint NOT NULL,
  data                         timestamp(0),
  usuario                      varchar(30),
  situacao                     varchar(1) NOT NULL DEFAULT 'P',
  justificativa                varchar(4000)
);
CREATE INDEX IF NOT EXISTS aprovacao_divergencia_workflow_nota ON erp_mat.aprovacao_divergencia_workflow (sequencial_nota_entrada);
