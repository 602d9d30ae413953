-- Net-weight bands of a destination price of value type 'K' and their values.
CREATE TABLE erp_ven.preco_frete_faixa_kg (
  id_preco_frete_faixa_kg     bigint PRIMARY KEY,
  id_preco_frete_destino_item bigint NOT NULL,
  faixa_kg_inicial            numeric NOT NULL,
  faixa_kg_final              numeric NOT NULL,
  valor                       numeric
);
