-- Return reasons of cheques (the clearing house's codes: 11 insufficient funds, 12 insufficient
-- funds on second presentation, ...).
CREATE TABLE erp_fin.motivo_devolucao (
  codigo_motivo_devolucao  integer PRIMARY KEY,
  descricao                varchar(100)
);
