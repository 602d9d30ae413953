-- The import declaration (DI) of an item of an incoming invoice and its additions.
CREATE TABLE erp_nfe.item_nota_di (
  id_item_nota        bigint PRIMARY KEY,
  numero_di           varchar(15) NOT NULL,
  data_desembaraco    timestamp(0),
  local_desembaraco   varchar(60),
  uf_desembaraco      varchar(2),
  via_transporte      integer,         -- tpViaTransp: 1 sea, ...
  despesas_aduaneiras numeric(15,2),   -- the AFRMM of sea transport
  tipo_intermedio     integer,         -- 1 on its own account, 2 on order, 3 by commission
  uf_terceiro         varchar(2),
  documento_terceiro  varchar(14),
  codigo_exportador   varchar(60)
);
CREATE TABLE erp_nfe.item_nota_adicao (
  id_item_nota      bigint NOT NULL,
  numero_adicao     integer NOT NULL,
  codigo_fabricante varchar(60),
  desconto          numeric(15,2),
  numero_drawback   varchar(20),
  PRIMARY KEY (id_item_nota, numero_adicao)
);
