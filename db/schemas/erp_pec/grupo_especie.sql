-- Species groups of received cattle.
CREATE TABLE IF NOT EXISTS erp_pec.grupo_especie (
  id_grupo_especie integer PRIMARY KEY,
  descricao        varchar(60)
);
