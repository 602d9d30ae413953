-- Currencies and indexes of titles.
CREATE TABLE erp_fin.indice (
  codigo_indice integer PRIMARY KEY,
  descricao     varchar(60),
  mascara       varchar(30),     -- display mask of amounts in this currency
  cifra         varchar(5)       -- currency symbol: "R$", "US$", "€"
);
