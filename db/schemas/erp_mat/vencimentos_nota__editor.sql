-- What the due dates of the incoming-invoice editor read and write besides the payable titles:
-- the payable parameters of withheld taxes per company, the local company of the payables per
-- user, the title-number complement, the supplier's head office (the supplier family of the
-- advances), and the payment schedule of the purchase processes.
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
