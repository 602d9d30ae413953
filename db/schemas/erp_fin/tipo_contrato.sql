-- Kinds of contract ('FO' supply, 'DP' expense, 'CG' cattle purchase, ...).
CREATE TABLE erp_fin.tipo_contrato (
  id_tipo_contrato integer PRIMARY KEY,
  descricao        varchar(60),
  tipo             varchar(2)
);
