-- The ICMS collection guides tied to a cattle purchase order.
CREATE TABLE IF NOT EXISTS erp_pec.ordem_compra_guia_rec_icms (
  id_ordem_compra_guia_rec_icms bigint PRIMARY KEY,
  id_ordem_compra_gado          bigint NOT NULL,
  numero_guia                   varchar(30)
);
