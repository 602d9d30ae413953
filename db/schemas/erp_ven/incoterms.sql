-- Incoterms rules of export sales ("FOB", "CFR", ...).
CREATE TABLE erp_ven.incoterms (
  codigo_incoterms varchar(3) PRIMARY KEY,
  descricao        varchar(60)
);
