-- Commitment groups; tipo R revenue, I non-operating, D expense.
CREATE TABLE erp_ger.grupo_empenho (
  codigo_grupo_empenho integer PRIMARY KEY,
  descricao            varchar(60),
  tipo                 varchar(1)
);
