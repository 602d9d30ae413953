-- Weighings of the scale.
CREATE TABLE erp_pec.pesagem (
  id_pesagem           bigint PRIMARY KEY,
  id_categoria_pesagem integer,
  codigo_empresa       integer,
  data_criacao         timestamp(0),
  peso_bruto           numeric,
  tara                 numeric,
  cancelado            integer
);
