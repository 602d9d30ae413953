-- Species of bank movements: credit ('C') or debit ('D').
CREATE TABLE erp_fin.especie_movimento (
  codigo_especie_movimento varchar(5) PRIMARY KEY,
  descricao                varchar(60),
  tipo                     varchar(1) NOT NULL   -- C credit, D debit
);
