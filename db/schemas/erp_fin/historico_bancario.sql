-- Bank history codes of movements, each of a movement species.
CREATE TABLE erp_fin.historico_bancario (
  codigo_historico_bancario integer PRIMARY KEY,
  descricao                 varchar(60),
  codigo_especie_movimento  varchar(5)
);
