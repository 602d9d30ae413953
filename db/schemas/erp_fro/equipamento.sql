-- Vehicles and other equipment of the fleet.
CREATE TABLE erp_fro.equipamento (
  codigo_equipamento integer PRIMARY KEY,
  descricao          varchar(60),
  placa              varchar(10),
  codigo_tipo        integer,          -- erp_fro.tipo_frota
  capacidade_carga   numeric           -- kg
);
