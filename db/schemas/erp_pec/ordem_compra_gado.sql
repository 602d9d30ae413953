-- Cattle purchase orders with their rural property and owner.
CREATE TABLE IF NOT EXISTS erp_pec.ordem_compra_gado (
  id_ordem_compra_gado     bigint PRIMARY KEY,
  id_propriedade           bigint,
  id_entidade_proprietario bigint
);
