-- The driver and deliverer a vehicle usually travels with (proposed at the load-list closing).
CREATE TABLE IF NOT EXISTS erp_ven.parametro_equipamento (
  codigo_equipamento integer PRIMARY KEY,
  codigo_motorista   integer,   -- erp_rh.funcionario
  codigo_entregador  integer
);
