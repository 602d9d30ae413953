-- Commercial sections a client buys under; a client with rows here takes only these sections.
CREATE TABLE erp_ven.secao_comercial_cliente (
  codigo_cliente      integer NOT NULL,
  id_secao_comercial  bigint NOT NULL,
  PRIMARY KEY (codigo_cliente, id_secao_comercial)
);
