-- Folders of document models, each in one document group.
CREATE TABLE IF NOT EXISTS erp.grupo_documento_pasta (
  id_grupo_documento_pasta integer PRIMARY KEY,
  id_grupo_documento       integer,
  descricao                varchar(100)
);
