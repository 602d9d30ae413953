-- From when a technical note of the tax authority is in force, per note and version, for a
-- company (null: every company), document model and environment letter ('P' production,
-- 'H' homologation; null: both). Read by erp_pdv.datavigencianotatecnica.
CREATE TABLE erp_pdv.nota_tecnica_vigencia (
  codigo_tecnico   varchar(10) NOT NULL,   -- '2020.006'
  versao           numeric(5,2) NOT NULL,  -- 1.10
  codigo_empresa   integer,
  modelo_documento varchar(2),             -- '55', '65'; null: every model
  ambiente         varchar(1),
  data_vigencia    timestamp(0) NOT NULL
);
