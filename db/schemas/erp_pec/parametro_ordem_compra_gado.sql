-- Per-company settings of cattle purchase orders.
CREATE TABLE IF NOT EXISTS erp_pec.parametro_ordem_compra_gado (
  codigo_empresa             integer PRIMARY KEY,
  informar_guia_recolhimento integer
);
