-- Trips of carriers: vehicle and driver of one trip.
CREATE TABLE IF NOT EXISTS erp_ven.viagem_transportadora (
  id_viagem_transportadora bigint PRIMARY KEY,
  codigo_empresa           integer,
  data_viagem              timestamp(0),
  placa_veiculo            varchar(10),
  codigo_motorista         integer
);
