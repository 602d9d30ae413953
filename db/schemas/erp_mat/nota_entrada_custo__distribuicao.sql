-- The financial distribution of an incoming invoice as its editor keeps it: the row's ledger
-- account and where the row comes from (M typed, A from the item distribution, F written by
-- closing, others from a rate table); the accounts named by commitments; the ledger accounts'
-- state and place in the chart; the stock-expense account of a material group.
ALTER TABLE erp_mat.nota_entrada_custo ADD COLUMN IF NOT EXISTS origem varchar(1);
ALTER TABLE erp_mat.nota_entrada_custo ADD COLUMN IF NOT EXISTS codigo_conta_contabil integer;
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_nota_entrada_custo;

ALTER TABLE erp_ger.empenho ADD COLUMN IF NOT EXISTS codigo_conta_contabil integer;
ALTER TABLE erp_ger.empenho_conta ADD COLUMN IF NOT EXISTS codigo_conta_contabil integer;

ALTER TABLE erp_fis.conta_contabil
  ADD COLUMN IF NOT EXISTS descricao     varchar(100),
  ADD COLUMN IF NOT EXISTS classificacao varchar(40),
  ADD COLUMN IF NOT EXISTS ativa         integer DEFAULT 1;

CREATE TABLE IF NOT EXISTS erp_mat.grupo_conta_contabil (
  codigo_empresa        integer NOT NULL,
  codigo_familia        integer NOT NULL,
  codigo_grupo          integer NOT NULL,
  conta_estoque         integer,
  conta_despesa_estoque integer,
  PRIMARY KEY (codigo_empresa, codigo_familia, codigo_grupo)
);
-- The table may come from the CT-e freight's schema, which has no expense account.
ALTER TABLE erp_mat.grupo_conta_contabil ADD COLUMN IF NOT EXISTS conta_estoque integer;
ALTER TABLE erp_mat.grupo_conta_contabil ADD COLUMN IF NOT EXISTS conta_despesa_estoque integer;

ALTER TABLE erp_mat.material ADD COLUMN IF NOT EXISTS codigo_familia integer;
ALTER TABLE erp_mat.material ADD COLUMN IF NOT EXISTS codigo_grupo integer;

-- Which accounts an invoice's distribution may use besides the usual ones (the database decides it
-- per entry category): 1 those of the invoices it relates to, 2 the stock-expense account of its
-- items' material groups.
ALTER TABLE erp_mat.categoria_nota_entrada ADD COLUMN IF NOT EXISTS restricao_conta_referenciada integer;

-- A freight invoice's distribution spread over the goods invoices it carried (origem 'R'): the
-- goods invoice each row was taken from.
ALTER TABLE erp_mat.nota_entrada_custo ADD COLUMN IF NOT EXISTS sequencial_nota_carga bigint;

-- The share of a freight invoice's cost that went to the items of a goods invoice it carried
-- without a cost object (a stock purchase): the item's unit cost (valor_unitario) carries it, and
-- taking the spread back takes it off again.
CREATE TABLE IF NOT EXISTS erp_mat.frete_item_entrada_custo (
  sequencial_nota_frete   bigint NOT NULL,
  sequencial_item_entrada bigint NOT NULL,
  valor                   numeric(15,2) NOT NULL,
  quantidade              numeric NOT NULL,   -- the stock quantity the share was divided by
  PRIMARY KEY (sequencial_nota_frete, sequencial_item_entrada)
);
CREATE INDEX IF NOT EXISTS frete_item_entrada_custo_item ON erp_mat.frete_item_entrada_custo (sequencial_item_entrada);
