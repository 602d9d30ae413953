-- Weighings of the scale.
CREATE TABLE erp_pec.pesagem (
  id_pesagem           bigint PRIMARY KEY,
  id_categoria_pesagem integer,
  codigo_empresa       integer,
  data_criacao         timestamp(0),
  peso_bruto           numeric,
  tara                 numeric,
  cancelado            integer,
  placa                varchar(10),
  uf_placa             varchar(2),
  peso_liquido         numeric,
  data_tara            timestamp(0),
  data_peso_bruto      timestamp(0),
  observacao           varchar(200)
);
