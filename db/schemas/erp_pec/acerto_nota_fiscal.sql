-- The incoming invoices of a settlement.
CREATE TABLE IF NOT EXISTS erp_pec.acerto_nota_fiscal (
  id_acerto               bigint NOT NULL,
  sequencial_nota_entrada bigint NOT NULL,
  PRIMARY KEY (id_acerto, sequencial_nota_entrada)
);
