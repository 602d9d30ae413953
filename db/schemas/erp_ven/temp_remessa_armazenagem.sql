-- Lines of the warehouse return file being imported (emptied by each import).
CREATE TABLE erp_ven.temp_remessa_armazenagem (
  sequencial_romaneio bigint,
  codigo_produto      varchar(20),
  quantidade          numeric,
  unidade             varchar(10),
  peso                numeric,
  codigo_barras       varchar(60),
  carga               varchar(30),
  sequencial_pedido   varchar(20),
  linha_entrega       varchar(30)
);
