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
  tipo_classificacao    varchar(3),      -- 'CCO': carcass cuts sold to a destination market
  tipo_unidade_medida   varchar(1),      -- 'U': sold by the unit
  tipo_unidade_expedicao varchar(1),
  forma_expedicao_padrao varchar(1),        -- 'L': loaded by barcode reader
  permite_carregar_producao_dia integer,
  inf_peso_bruto_fecha_romaneio integer NOT NULL DEFAULT 0,  -- 1: the gross weight is typed at the load-list closing
  sequencial_embalagem          integer,   -- packaging (erp_ven.embalagem)
  sequencial_grupo_icms integer,      -- ICMS group (erp_ven.item_grupo_icms),
  romaneio_composicao   integer NOT NULL DEFAULT 0,  -- 1: shipped as its composition children
  id_grupo_icms         integer,          -- ICMS group (erp_ven.item_grupo_icms)
  principal             integer NOT NULL DEFAULT 1,  -- 0: a by-product, never reserved box by box
  tempo_incubacao       numeric,          -- hours a produced box rests before it may be sold
  forma_movimentacao    varchar(1),        -- 'L': boxes count by their quantity, else one per box
  aliquota_ipi          numeric,          -- IPI rate, percent
  id_classificacao_fiscal integer,        -- fiscal classification (erp_fis.classificacao_fiscal)
  tipo_frete            varchar(1),       -- freight type printed on the invoice: empty or 'C' 1, 'F' 2, 'S' 3
  descricao_exportacao  varchar(100),     -- description on invoices to clients abroad
  descricao_faturamento varchar(100),     -- description on invoices
  sequencial_grupo_produto_venda integer, -- sales group (erp_ven.grupo_produto_venda)
  metodo_conversao      varchar(1),        -- 'E': the purchase quantity is the quantity divided by the units per box
  peso_bruto            numeric           -- gross weight of one unit
);

-- The lookup dialogs search products by what they contain, begin or end with ("Contendo",
-- "Iniciado", "Finalizado"): Upper(column) LIKE the upper-cased text in their usual case mode, the
-- column as it is in the exact one. A trigram index on each of the two expressions serves those
-- searches without reading the table whole (bitmap scans, so the rows keep the table's order).
CREATE INDEX produto_nome_pesquisa ON erp_ven.produto USING gin (upper(nome) public.gin_trgm_ops);
CREATE INDEX produto_nome_pesquisa_identica ON erp_ven.produto USING gin (nome public.gin_trgm_ops);
