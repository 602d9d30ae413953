-- Bank history codes of account movements.
CREATE TABLE erp_fin.historico_bancario (
  codigo_historico_bancario integer PRIMARY KEY,
  descricao                 varchar(100),
  codigo_especie_movimento  varchar(5)
);
