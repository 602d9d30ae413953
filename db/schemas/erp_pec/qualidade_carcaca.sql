-- Carcass finishing grades.
CREATE TABLE IF NOT EXISTS erp_pec.qualidade_carcaca (
  id_qualidade_carcaca integer PRIMARY KEY,
  descricao            varchar(60)
);
