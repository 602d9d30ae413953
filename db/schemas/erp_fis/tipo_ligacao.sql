-- Connection types and voltage groups of energy invoices (the tax authority's tables of the
-- fiscal books).
CREATE TABLE IF NOT EXISTS erp_fis.tipo_ligacao (
  codigo    integer PRIMARY KEY,
  descricao varchar(60) NOT NULL
);
CREATE TABLE IF NOT EXISTS erp_fis.grupo_tensao (
  codigo    integer PRIMARY KEY,
  descricao varchar(60) NOT NULL
);
