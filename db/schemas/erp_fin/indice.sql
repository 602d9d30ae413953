-- Currencies and indexes of titles.
CREATE TABLE erp_fin.indice (
  codigo_indice integer PRIMARY KEY,
  descricao     varchar(60),
  cifra         varchar(5),      -- currency symbol
  mascara       varchar(30)
);
