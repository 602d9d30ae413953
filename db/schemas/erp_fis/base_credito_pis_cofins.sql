-- Bases of PIS/COFINS credit of an incoming item (the codes of the EFD-Contribuicoes table of
-- credit bases, 01 to 18).
CREATE TABLE erp_fis.base_credito_pis_cofins (
  codigo_credito integer PRIMARY KEY,
  descricao      varchar(300)
);
