-- Document groups: the users listed in a group may use the document models of its folders.
CREATE TABLE IF NOT EXISTS erp.grupo_documento (
  id_grupo_documento integer PRIMARY KEY,
  descricao          varchar(100)
);
