-- Types of PIS/COFINS credit of an incoming item (the codes of the EFD-Contribuicoes table of
-- credit types, 101 to 199 and so on).
CREATE TABLE erp_fis.tipo_credito_pis_cofins (
  codigo_credito integer PRIMARY KEY,
  descricao      varchar(300)
);
