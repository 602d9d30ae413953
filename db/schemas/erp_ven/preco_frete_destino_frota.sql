-- The price of a destination item for a fleet type (erp_fro.tipo_frota).
CREATE TABLE erp_ven.preco_frete_destino_frota (
  id_preco_frete_destino_item bigint NOT NULL,
  codigo_tipo                 integer NOT NULL,
  valor                       numeric,
  PRIMARY KEY (id_preco_frete_destino_item, codigo_tipo)
);
