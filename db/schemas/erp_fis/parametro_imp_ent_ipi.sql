-- Entry-tax rules of IPI: per entry category, optionally limited to a fiscal classification and
-- to one supplier entity, valid between two optional days.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_parametro_imp_ent_ipi;
CREATE TABLE erp_fis.parametro_imp_ent_ipi (
  id_parametro_imp_ent_ipi     bigint PRIMARY KEY DEFAULT nextval('erp_fis.sq_parametro_imp_ent_ipi'),
  sequencial_categoria_entrada integer NOT NULL,
  id_entidade                  bigint,
  data_inicial                 timestamp(0),
  data_final                   timestamp(0),
  codigo_situacao_tributaria   varchar(3),
  aliquota                     numeric(7,4),
  usuario_criacao              varchar(30),
  data_criacao                 timestamp(0),
  usuario_alteracao            varchar(30),
  data_alteracao               timestamp(0),
  id_classificacao_fiscal      integer,
  credita_ipi                  integer,
  debita_ipi                   integer
);
CREATE INDEX parametro_imp_ent_ipi_categoria
  ON erp_fis.parametro_imp_ent_ipi (sequencial_categoria_entrada);
