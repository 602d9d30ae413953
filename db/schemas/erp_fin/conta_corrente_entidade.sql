-- Bank accounts of an entity for payments to a favoured entity (a supplier paid through another
-- party's account).
CREATE SEQUENCE erp_fin.sq_conta_corrente_entidade;
CREATE TABLE erp_fin.conta_corrente_entidade (
  id_conta_corrente_entidade integer PRIMARY KEY,
  id_entidade                bigint NOT NULL,   -- the entity whose payments go to the account
  id_entidade_favorecido     bigint NOT NULL,   -- the entity that owns the account
  codigo_banco               integer,
  agencia                    varchar(10),
  digito_agencia             varchar(2),
  conta                      varchar(20),
  digito_conta               varchar(2),
  tipo_pessoa_favorecido     varchar(1),
  cgc_favorecido             varchar(18),
  ativa                      integer DEFAULT 1
);
CREATE INDEX conta_corrente_entidade_entidade ON erp_fin.conta_corrente_entidade (id_entidade, id_entidade_favorecido);
