-- Entry-tax rules of PIS/COFINS: per entry category, optionally limited to a framing of the sender
-- (1 legal person, 2 natural person, 3 final consumer), one supplier entity and a fiscal
-- classification, valid between two optional days.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_parametro_imp_ent_piscofins;
CREATE TABLE erp_fis.parametro_imp_ent_piscofins (
  id_parametro_imp_ent_piscofins bigint PRIMARY KEY DEFAULT nextval('erp_fis.sq_parametro_imp_ent_piscofins'),
  sequencial_categoria_entrada   integer NOT NULL,
  enquadramento_estabelecimento  integer,
  id_entidade                    bigint,
  data_inicial                   timestamp(0),
  data_final                     timestamp(0),
  codigo_base_credito            integer,
  codigo_tipo_credito            integer,
  codigo_situacao_tributaria     varchar(2),
  aliquota_pis                   numeric(7,4),
  aliquota_cofins                numeric(7,4),
  credito_presumido              numeric(7,4),
  usuario_criacao                varchar(30),
  data_criacao                   timestamp(0),
  usuario_alteracao              varchar(30),
  data_alteracao                 timestamp(0),
  id_classificacao_fiscal        integer,
  credita_pis                    integer,
  credita_cofins                 integer
);
CREATE INDEX parametro_imp_ent_piscofins_categoria
  ON erp_fis.parametro_imp_ent_piscofins (sequencial_categoria_entrada);
