-- Bank history codes of account movements.
CREATE TABLE erp_fin.historico_bancario (
  codigo_historico_bancario integer PRIMARY KEY,
  descricao                 varchar(100)
);
