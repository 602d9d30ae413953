-- Stock inventories: SITUACAO 2 = finished; the products counted; the inventory parameters of a
-- company (UTILIZA_DATA_BASE_INVENTARIO 1: the stock's base date decides, else the end of counting).
CREATE TABLE erp_pcp.inventario (
  id_inventario        integer PRIMARY KEY,
  situacao             integer NOT NULL DEFAULT 1,
  codigo_almoxarifado  integer,
  data_base_estoque    timestamp(0),
  data_fim_contagem    timestamp(0)
);
CREATE TABLE erp_pcp.inventario_produto (
  id_inventario      integer NOT NULL,
  sequencial_produto integer NOT NULL,
  PRIMARY KEY (id_inventario, sequencial_produto)
);
CREATE TABLE erp_pcp.parametros (
  codigo_empresa               integer PRIMARY KEY,
  utiliza_data_base_inventario integer NOT NULL DEFAULT 0
);
