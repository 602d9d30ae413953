-- The fixed assets an incoming item brings in: the asset data typed on the item (copied onto each
-- asset it creates), one row per asset unit with its serial and plate, the item's units per cost
-- object (its location history) and the CIAP instalments of its ICMS credit.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS codigo_bem_inicial          integer,
  ADD COLUMN IF NOT EXISTS id_bem                      integer,
  ADD COLUMN IF NOT EXISTS descricao_bem               varchar(200),
  ADD COLUMN IF NOT EXISTS complemento_bem             varchar(200),
  ADD COLUMN IF NOT EXISTS numero_serie_bem            varchar(60),
  ADD COLUMN IF NOT EXISTS valor_base_depreciacao_bem  numeric,
  ADD COLUMN IF NOT EXISTS vida_util_bem               numeric,
  ADD COLUMN IF NOT EXISTS taxa_depreciacao_bem        numeric,
  ADD COLUMN IF NOT EXISTS valor_depreciacao_acumulada numeric,
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo_bem     integer,
  ADD COLUMN IF NOT EXISTS id_local_bem                integer,
  ADD COLUMN IF NOT EXISTS responsavel_bem             varchar(100),
  ADD COLUMN IF NOT EXISTS observacao_local_bem        varchar(2000),
  ADD COLUMN IF NOT EXISTS id_agregado                 integer;

-- Asset categories: their annual depreciation rate (0: typed per asset) and useful life.
ALTER TABLE erp_fis.categoria
  ADD COLUMN IF NOT EXISTS taxa_depreciacao numeric,
  ADD COLUMN IF NOT EXISTS vida_util        numeric;

-- What an asset keeps of the item that created it.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_bem;
ALTER TABLE erp_fis.bem
  ADD COLUMN IF NOT EXISTS codigo_empresa              integer,
  ADD COLUMN IF NOT EXISTS sequencial_item_entrada     bigint,
  ADD COLUMN IF NOT EXISTS complemento                 varchar(200),
  ADD COLUMN IF NOT EXISTS id_categoria                bigint,
  ADD COLUMN IF NOT EXISTS id_marca_bem                bigint,
  ADD COLUMN IF NOT EXISTS id_modelo_bem               bigint,
  ADD COLUMN IF NOT EXISTS numero_serie                varchar(60),
  ADD COLUMN IF NOT EXISTS valor_aquisicao             numeric,
  ADD COLUMN IF NOT EXISTS valor_base_depreciacao      numeric,
  ADD COLUMN IF NOT EXISTS vida_util                   numeric,
  ADD COLUMN IF NOT EXISTS taxa_depreciacao            numeric,
  ADD COLUMN IF NOT EXISTS valor_depreciacao_acumulada numeric,
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo         integer,
  ADD COLUMN IF NOT EXISTS id_local                    integer,
  ADD COLUMN IF NOT EXISTS responsavel                 varchar(100),
  ADD COLUMN IF NOT EXISTS observacao_local            varchar(2000),
  ADD COLUMN IF NOT EXISTS valor_base_ciap             numeric,
  ADD COLUMN IF NOT EXISTS credita_pis                 integer,
  ADD COLUMN IF NOT EXISTS aliquota_pis                numeric,
  ADD COLUMN IF NOT EXISTS credita_cofins              integer,
  ADD COLUMN IF NOT EXISTS aliquota_cofins             numeric,
  ADD COLUMN IF NOT EXISTS numero_parcela_ciap         integer,
  ADD COLUMN IF NOT EXISTS valor_original_ciap         numeric,
  ADD COLUMN IF NOT EXISTS id_agregado                 integer;
CREATE INDEX IF NOT EXISTS bem_item_entrada ON erp_fis.bem (sequencial_item_entrada);

-- One row per asset unit of an item: the asset it became, its serial number and plate.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_item_entrada_bem;
CREATE TABLE IF NOT EXISTS erp_mat.item_entrada_bem (
  id_item_entrada_bem     bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_item_entrada_bem'),
  sequencial_item_entrada bigint NOT NULL,
  id_bem                  integer,
  numero_serie            varchar(60),
  numero_placa_registro   varchar(20)
);
CREATE INDEX IF NOT EXISTS item_entrada_bem_item ON erp_mat.item_entrada_bem (sequencial_item_entrada);

-- The CIAP instalments of an item's ICMS credit, one a month from the entry date.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_item_entrada_bem_ciap;
CREATE TABLE IF NOT EXISTS erp_mat.item_entrada_bem_ciap (
  id_item_entrada_bem_ciap bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_item_entrada_bem_ciap'),
  sequencial_item_entrada  bigint NOT NULL,
  numero_parcela           integer NOT NULL,
  valor                    numeric(15,3)
);
CREATE INDEX IF NOT EXISTS item_entrada_bem_ciap_item ON erp_mat.item_entrada_bem_ciap (sequencial_item_entrada);

-- How many of an item's asset units go to each cost object.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_localizacao_bem;
CREATE TABLE IF NOT EXISTS erp_fis.localizacao_bem (
  id_localizacao_bem      bigint PRIMARY KEY,
  sequencial_item_entrada bigint NOT NULL,
  codigo_objeto_custo     integer,
  quantidade              numeric
);
CREATE INDEX IF NOT EXISTS localizacao_bem_item ON erp_fis.localizacao_bem (sequencial_item_entrada);
