-- What the item rules of the incoming-invoice editor read and write of an item besides the
-- columns above (added to the table of the same name): its unit, the asset it becomes (brand,
-- model, category, depreciation) with its ICMS credit on fixed assets (CIAP), the ICMS-ST the
-- supplier withheld, the supplier's ICMS printed in the books' observation and the import
-- declaration of an imported item with its intermediary.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida        varchar(6),
  ADD COLUMN IF NOT EXISTS codigo_bem                   integer,
  ADD COLUMN IF NOT EXISTS codigo_marca_bem             integer,
  ADD COLUMN IF NOT EXISTS id_marca_bem                 bigint,
  ADD COLUMN IF NOT EXISTS codigo_modelo_bem            integer,
  ADD COLUMN IF NOT EXISTS id_modelo_bem                bigint,
  ADD COLUMN IF NOT EXISTS id_categoria_bem             bigint,
  ADD COLUMN IF NOT EXISTS calcular_depreciacao         integer,
  ADD COLUMN IF NOT EXISTS gerar_ciap_bem               integer,
  ADD COLUMN IF NOT EXISTS valor_base_ciap_bem          numeric,
  ADD COLUMN IF NOT EXISTS valor_original_ciap_bem      numeric,
  ADD COLUMN IF NOT EXISTS numero_parcela_ciap_bem      integer,
  ADD COLUMN IF NOT EXISTS formato_icms_st_retido       integer,
  ADD COLUMN IF NOT EXISTS base_calculo_icms_st_retido  numeric,
  ADD COLUMN IF NOT EXISTS aliquota_icms_st_retido      numeric,
  ADD COLUMN IF NOT EXISTS aliquota_red_icms_st_retido  numeric,
  ADD COLUMN IF NOT EXISTS imprime_obs_cst_icms_nota    varchar(3),
  ADD COLUMN IF NOT EXISTS imprime_obs_aliquota_icms    numeric,
  ADD COLUMN IF NOT EXISTS imprime_obs_aliquota_reducao numeric,
  ADD COLUMN IF NOT EXISTS imprime_obs_base_calculo_icms numeric,
  ADD COLUMN IF NOT EXISTS imprime_obs_valor_icms       numeric,
  ADD COLUMN IF NOT EXISTS tipo_di                      integer,
  ADD COLUMN IF NOT EXISTS numero_di                    varchar(20),
  ADD COLUMN IF NOT EXISTS data_registro_di             timestamp(0),
  ADD COLUMN IF NOT EXISTS id_entidade_exportador       bigint,
  ADD COLUMN IF NOT EXISTS local_desembaraco            varchar(60),
  ADD COLUMN IF NOT EXISTS data_desembaraco             timestamp(0),
  ADD COLUMN IF NOT EXISTS base_calculo_importacao      numeric,
  ADD COLUMN IF NOT EXISTS despesas_aduaneiras          numeric,
  ADD COLUMN IF NOT EXISTS iof                          numeric,
  ADD COLUMN IF NOT EXISTS import_tipo_intermediador    integer,
  ADD COLUMN IF NOT EXISTS import_id_entidade_inter     bigint;

-- The components of a composite item (a product made of others) received with an invoice.
CREATE TABLE IF NOT EXISTS erp_mat.item_entrada_composto (
  id_item_entrada_composto bigint PRIMARY KEY,
  sequencial_item_entrada  bigint NOT NULL,
  codigo_material          bigint NOT NULL,
  quantidade               numeric
);

-- Brands and models of assets.
CREATE TABLE IF NOT EXISTS erp_fis.marca_bem (
  id_marca_bem     bigint PRIMARY KEY,
  codigo_marca_bem integer NOT NULL,
  descricao        varchar(60)
);
CREATE TABLE IF NOT EXISTS erp_fis.modelo_bem (
  id_modelo_bem     bigint PRIMARY KEY,
  codigo_modelo_bem integer NOT NULL,
  id_marca_bem      bigint,
  descricao         varchar(60)
);
-- Asset categories: whether their assets depreciate.
CREATE TABLE IF NOT EXISTS erp_fis.categoria (
  id_categoria         bigint PRIMARY KEY,
  descricao            varchar(60),
  calcular_depreciacao integer
);


