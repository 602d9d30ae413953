-- Cost objects allowed for a ledger account.
CREATE TABLE erp_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil integer NOT NULL,
  codigo_objeto_custo   integer NOT NULL
);
