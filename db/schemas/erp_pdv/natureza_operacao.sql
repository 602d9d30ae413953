-- Natures of operation of the point of sale, by CFOP.
CREATE TABLE erp_pdv.natureza_operacao (
  codigo_natureza_operacao integer PRIMARY KEY,
  descricao                varchar(100)
);
