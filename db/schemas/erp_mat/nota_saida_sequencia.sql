-- The last outgoing-invoice number of each company. The invoicing package takes the company's
-- row lock (UPDATE ... RETURNING) to draw a number; the lock lasts until the billing commits.
CREATE TABLE erp_mat.nota_saida_sequencia (
  codigo_empresa integer PRIMARY KEY,
  sequencia_nota integer NOT NULL DEFAULT 0
);
