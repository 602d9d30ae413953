-- Title species (duplicata, nota promissória, ...).
CREATE TABLE erp_fin.especie_titulo (
  sequencial_especie_titulo integer PRIMARY KEY,
  descricao                 varchar(60)
);
