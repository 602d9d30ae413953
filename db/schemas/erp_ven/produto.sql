-- Products for sale. CODIGO_UNIDADE_PESO (else CODIGO_UNIDADE_MEDIDA) "KG" marks a product weighed
-- in kilograms; PESO_LIQUIDO is the net weight of one box (of one unit for KG products).
CREATE TABLE erp_ven.produto (
  sequencial_produto    integer PRIMARY KEY,
  codigo_produto        varchar(20) NOT NULL UNIQUE,
  nome                  varchar(100),
  sequencial_linha      integer,
  codigo_material       integer,
  peso_liquido          numeric,
  quantidade_embalagem  numeric,
  codigo_unidade_medida varchar(6),
  codigo_unidade_peso   varchar(6),
  tipo_classificacao    varchar(1),
  tipo_unidade_medida   varchar(1),      -- 'U': sold by the unit
  tipo_unidade_expedicao varchar(1),
  forma_expedicao_padrao varchar(1),        -- 'L': loaded by barcode reader
  permite_carregar_producao_dia integer,
  inf_peso_bruto_fecha_romaneio integer NOT NULL DEFAULT 0,  -- 1: the gross weight is typed at the load-list closing
  sequencial_embalagem          integer,   -- packaging (erp_ven.embalagem)
  sequencial_grupo_icms integer,      -- ICMS group (erp_ven.item_grupo_icms),
  romaneio_composicao   integer NOT NULL DEFAULT 0,  -- 1: shipped as its composition children
  id_grupo_icms         integer,          -- ICMS group (erp_ven.item_grupo_icms)
  peso_bruto            numeric           -- gross weight of one unit
);
