-- What an entry category asks of a supplier document imported from XML: the freight account and
-- cost object of a freight document (or the stock accounts of the invoice its CT-e refers to), and
-- whether it may carry between states for the company's state (categoria_excecao_uf_cfop).
ALTER TABLE erp_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS servicos                      integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS empenho_frete                 integer,
  ADD COLUMN IF NOT EXISTS objeto_custo_frete            integer,
  ADD COLUMN IF NOT EXISTS obter_conta_doc_referenciado  integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permitir_transp_interestadual integer NOT NULL DEFAULT 0;

CREATE TABLE IF NOT EXISTS erp_mat.categoria_excecao_uf_cfop (
  uf                           varchar(2) NOT NULL,
  sequencial_categoria_entrada integer NOT NULL,
  PRIMARY KEY (uf, sequencial_categoria_entrada)
);

-- The animal purchase orders an incoming invoice pays.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_nota_entrada_ord_comp_gado;
CREATE TABLE IF NOT EXISTS erp_mat.nota_entrada_ordem_compra_gado (
  id_nota_entrada_ord_comp_gado bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_nota_entrada_ord_comp_gado'),
  sequencial_nota_entrada       bigint NOT NULL,
  id_ordem_compra_gado          bigint NOT NULL
);
CREATE INDEX IF NOT EXISTS nota_entrada_ordem_compra_gado_nota ON erp_mat.nota_entrada_ordem_compra_gado (sequencial_nota_entrada);

-- The ledger account of a stock group, per company (the freight of a CT-e charged to the stock
-- accounts of the goods it carried).
CREATE TABLE IF NOT EXISTS erp_mat.grupo_conta_contabil (
  codigo_empresa integer NOT NULL,
  codigo_familia integer NOT NULL,
  codigo_grupo   integer NOT NULL,
  conta_estoque  integer,
  PRIMARY KEY (codigo_empresa, codigo_familia, codigo_grupo)
);
