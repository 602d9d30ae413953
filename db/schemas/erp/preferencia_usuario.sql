-- Per-user, per-screen preferences (the text of an INI file).
CREATE SEQUENCE erp.sq_preferencia_usuario;
CREATE TABLE erp.preferencia_usuario (
  id_preferencia_usuario bigint PRIMARY KEY,
  username               varchar(30) NOT NULL,   -- database user, upper case
  form                   varchar(100) NOT NULL,  -- screen name
  preferencia            bytea,
  UNIQUE (username, form)
);
