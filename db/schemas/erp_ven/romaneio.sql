-- Load lists.
CREATE TABLE erp_ven.romaneio (
  sequencial_romaneio        bigint PRIMARY KEY,
  codigo_empresa             integer,
  sequencial_romaneio_mestre bigint,          -- master load list of a child load list
  id_pesagem                 bigint,
  local_expedicao            varchar(1),
  placa_veiculo              varchar(10),
  numero_lacre               varchar(30),
  data                       timestamp(0),
  data_saida                 timestamp(0),
  sequencial_regiao_venda    integer,
  usuario_visto              varchar(30),
  liberado                   integer,
  expedido                   integer,
  uf_placa                   varchar(2),
  codigo_veiculo             integer,
  placa_carreta              varchar(10),
  placa_carreta2             varchar(10),
  sequencial_transportadora  integer,
  marchant                   integer,
  distribuir                 varchar(1)   -- 'C': distributes to marchant clients
);
CREATE INDEX romaneio_pesagem ON erp_ven.romaneio (id_pesagem);
