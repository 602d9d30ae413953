-- Entry-tax rules of ICMS: per entry category, state of origin and destination, optionally limited
-- to a nature and framing of the sender and to a fiscal classification (0 or empty: any), valid
-- between two optional days. The import forms and the item editor read them; nothing here writes.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_parametro_imp_ent_icms;
CREATE TABLE erp_fis.parametro_imp_ent_icms (
  id_parametro_imp_ent_icms     bigint PRIMARY KEY DEFAULT nextval('erp_fis.sq_parametro_imp_ent_icms'),
  sequencial_categoria_entrada  integer NOT NULL,
  uf_origem                     varchar(2) NOT NULL,
  uf_destino                    varchar(2) NOT NULL,
  natureza_estabelecimento      integer,      -- 1 distributor, 2 manufacturer, 3 logistics operator, 4 importer
  enquadramento_estabelecimento integer,      -- 1 consumer, 2 Simples Nacional
  data_inicial                  timestamp(0),
  data_final                    timestamp(0),
  codigo_natureza_operacao      integer,      -- CFOP the item takes
  codigo_situacao_tributaria    varchar(3),   -- ICMS situation the item takes
  aliquota                      numeric(7,4),
  aliquota_reducao              numeric(7,4),
  perc_st_interno               numeric(7,4),
  perc_st_mva                   numeric(7,4),
  perc_st_reducao               numeric(7,4),
  aliquota_diferimento          numeric(7,4),
  usuario_criacao               varchar(30),
  data_criacao                  timestamp(0),
  usuario_alteracao             varchar(30),
  data_alteracao                timestamp(0),
  id_classificacao_fiscal       integer,
  aliquota_diferencial          numeric(7,4),
  credita_icms                  integer,
  credita_icms_st               integer,
  credita_diferencial_aliquota  integer,
  formato_icms_st_retido        integer,      -- 1 retained by ST, 2 assessed on entry
  aliquota_origem               numeric(7,4),
  aliquota_icms_interno         numeric(7,4),
  difal_forma_calculo           varchar(1)    -- 'D' double base (inside), else single base
);
CREATE INDEX parametro_imp_ent_icms_categoria
  ON erp_fis.parametro_imp_ent_icms (sequencial_categoria_entrada, uf_origem, uf_destino);
