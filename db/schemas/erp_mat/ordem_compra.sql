-- Purchase orders (header): number and year, and the day the order was issued.
CREATE TABLE IF NOT EXISTS erp_mat.ordem_compra (
  numero_ordem_compra integer NOT NULL,
  ano_ordem_compra    integer NOT NULL,
  data_emissao        timestamp(0),
  PRIMARY KEY (numero_ordem_compra, ano_ordem_compra)
);
ALTER TABLE erp_mat.ordem_compra ADD COLUMN IF NOT EXISTS data_emissao timestamp(0);
