-- Owners of fleet vehicles (the carrier of an outsourced vehicle), with their id at Ravex.
CREATE TABLE IF NOT EXISTS erp_fro.proprietario (
  codigo_proprietario integer PRIMARY KEY,
  nome                varchar(100),
  cnpj_cpf            varchar(14),
  id_integracao_ravex varchar(40)
);
