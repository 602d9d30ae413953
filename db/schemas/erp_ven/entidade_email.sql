-- E-mail addresses of the entities by type: FI finance, FA billing, CO commercial, EX export,
-- PE personal, CP purchasing (any other: file transfer).
CREATE SEQUENCE erp_ven.sq_entidade_email;
CREATE TABLE erp_ven.entidade_email (
  id_entidade_email bigint PRIMARY KEY,
  id_entidade       bigint NOT NULL,
  tipo_mail         varchar(2) NOT NULL,
  email             varchar(200) NOT NULL
);
CREATE INDEX entidade_email_entidade ON erp_ven.entidade_email (id_entidade, tipo_mail);
