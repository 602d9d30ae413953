-- The last outgoing-invoice number printed on a pre-printed form, per company. Never moves back.
CREATE TABLE erp_mat.nota_saida_sequencia (
  codigo_empresa integer PRIMARY KEY,
  sequencia_nota integer NOT NULL DEFAULT 0
);
