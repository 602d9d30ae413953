-- Distance bands in which a destination price applies.
CREATE TABLE erp_ven.preco_frete_faixa_km (
  id_preco_frete_faixa_km     bigint PRIMARY KEY,
  id_preco_frete_destino_item bigint NOT NULL,
  faixa_km_inicial            numeric NOT NULL,
  faixa_km_final              numeric NOT NULL
);
