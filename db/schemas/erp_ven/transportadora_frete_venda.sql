-- The freight calculation a carrier uses for the load lists of a company (and the one for
-- transhipment cargo).
CREATE TABLE erp_ven.transportadora_frete_venda (
  codigo_empresa            integer NOT NULL,
  sequencial_transportadora integer NOT NULL,
  id_calculo_frete          bigint,
  id_calculo_transbordo     bigint,
  PRIMARY KEY (codigo_empresa, sequencial_transportadora)
);
