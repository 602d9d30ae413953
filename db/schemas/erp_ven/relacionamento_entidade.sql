-- The relationships (erp_ven.tipo_entidade) a business partner has.
CREATE TABLE erp_ven.relacionamento_entidade (
  id_entidade      bigint NOT NULL,
  id_tipo_entidade integer NOT NULL,
  PRIMARY KEY (id_entidade, id_tipo_entidade)
);
