-- The database users (upper case) of a document group.
CREATE TABLE IF NOT EXISTS erp.grupo_documento_usuario (
  id_grupo_documento integer NOT NULL,
  usuario            varchar(30) NOT NULL,
  PRIMARY KEY (id_grupo_documento, usuario)
);
