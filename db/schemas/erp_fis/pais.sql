-- Countries, with their Central Bank code (BACEN; -1 when the country has none).
CREATE TABLE IF NOT EXISTS erp_fis.pais (
  codigo_pais  integer PRIMARY KEY,
  descricao    varchar(100),
  codigo_bacen integer
);
