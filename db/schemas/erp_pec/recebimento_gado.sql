-- Cattle receptions under a purchase order.
CREATE TABLE IF NOT EXISTS erp_pec.recebimento_gado (
  id_recebimento_gado  bigint PRIMARY KEY,
  id_ordem_compra_gado bigint,
  id_grupo_especie     integer
);
