-- Destination prices of a freight calculation: one per delivery sector (null: any sector). Value
-- type TIPO_VALOR: 'F' closed value, 'P' per kg, 'C' combined, 'K' kg band, 'M' km band; FATOR and
-- TIPO ('R' real gross weight above the capacity, 'C' fleet capacity) describe km-band prices.
CREATE TABLE erp_ven.preco_frete_destino_item (
  id_preco_frete_destino_item bigint PRIMARY KEY,
  id_calculo_frete            bigint NOT NULL,
  id_setor_entrega            bigint,
  tipo_valor                  varchar(1),
  fator                       numeric,
  tipo                        varchar(1),
  valor_bonus_km              numeric,
  valor_bonus_km_peso         numeric,
  peso_maximo                 numeric
);
CREATE INDEX preco_frete_destino_item_calc ON erp_ven.preco_frete_destino_item (id_calculo_frete);
