-- Pests (the diagnosis of a prescription).
CREATE TABLE erp_agr.praga (
  id_praga    integer PRIMARY KEY,
  nome_comum  varchar(100) NOT NULL
);
