-- Purchase orders delivered with an incoming invoice.
CREATE TABLE IF NOT EXISTS erp_mat.ordem_compra_entregue (
  sequencial_nota_entrada bigint  NOT NULL,
  numero_ordem_compra     integer NOT NULL,
  ano_ordem_compra        integer NOT NULL,
  PRIMARY KEY (sequencial_nota_entrada, numero_ordem_compra, ano_ordem_compra)
);
