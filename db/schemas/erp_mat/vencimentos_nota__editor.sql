-- What the due dates of the incoming-invoice editor read and write besides the payable titles:
-- the payable parameters of withheld taxes per company, the local company of the payables per
-- user, the title-number complement, the supplier's head office (the supplier family of the
-- advances), and the purchase orders with the payment schedule of their purchase process.
CREATE TABLE IF NOT EXISTS erp_fis.tipo_imposto_titulo (
  codigo_tipo_imposto integer NOT NULL,
  codigo_empresa      integer NOT NULL,
  PRIMARY KEY (codigo_tipo_imposto, codigo_empresa)
);

CREATE TABLE IF NOT EXISTS erp_fin.parametro_local_cobranca (
  usuario              varchar(30) NOT NULL,
  codigo_empresa       integer NOT NULL,
  codigo_empresa_local integer,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- 1 = the titles of an invoice are numbered "<invoice>/<instalment>".
ALTER TABLE erp_mat.parametro_materiais ADD COLUMN IF NOT EXISTS complemento_titulo integer NOT NULL DEFAULT 0;
ALTER TABLE erp_mat.fornecedor ADD COLUMN IF NOT EXISTS cgc_matriz varchar(18);
-- The commitment (account) the supplier's payables are charged to.
ALTER TABLE erp_mat.fornecedor ADD COLUMN IF NOT EXISTS codigo_empenho integer;

CREATE TABLE IF NOT EXISTS erp_mat.ordem_compra (
  ano_ordem_compra    integer NOT NULL,
  numero_ordem_compra integer NOT NULL,
  numero_ordem        varchar(30),      -- the order's document number as users type it
  codigo_empresa      integer,
  codigo_fornecedor   integer,
  data_emissao        timestamp(0),
  previsao_entrega    timestamp(0),
  valor_total         numeric(15,2),
  codigo_indice       integer,
  id_integracao       varchar(30),
  ano_processo        integer,
  numero_processo     integer,
  enviada             integer NOT NULL DEFAULT 0,
  aprovado            varchar(1),
  data_baixa          timestamp(0),
  codigo_empenho      integer,
  valor_descontos     numeric(15,2),
  ipi                 numeric(15,2),
  valor_acrescimos    numeric(15,2),
  PRIMARY KEY (ano_ordem_compra, numero_ordem_compra)
);

-- Payment forms of purchases: days after the invoice's issue.
CREATE TABLE IF NOT EXISTS erp_mat.forma_pagamento (
  codigo_forma_pagamento integer PRIMARY KEY,
  descricao              varchar(60),
  dias                   integer NOT NULL DEFAULT 0
);

-- The payment schedule of a supplier's purchase process.
CREATE TABLE IF NOT EXISTS erp_mat.pagamento_compra (
  id_pagamento_compra    bigint PRIMARY KEY,
  codigo_fornecedor      integer NOT NULL,
  ano_processo           integer,
  numero_processo        integer NOT NULL,
  codigo_forma_pagamento integer NOT NULL,
  data_vencimento        timestamp(0)
);
CREATE INDEX IF NOT EXISTS pagamento_compra_processo ON erp_mat.pagamento_compra (codigo_fornecedor, numero_processo);

ALTER TABLE erp_mat.vencimentos_nota ADD COLUMN IF NOT EXISTS codigo_fornecedor integer;
