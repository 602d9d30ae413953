-- Collection species of each representative, with the minimum order value.
CREATE TABLE erp_fin.especie_cobranca_repres (
  codigo_representante integer NOT NULL,
  id_especie_cobranca  integer NOT NULL,
  pedido_minimo        numeric,
  PRIMARY KEY (codigo_representante, id_especie_cobranca)
);
