-- Carriers.
CREATE TABLE erp_ven.transportadora (
  sequencial_transportadora     integer PRIMARY KEY,
  razao_social                  varchar(100),
  cgc                           varchar(14),
  id_entidade                   integer,
  gerar_conhecimento_transporte integer,
  gera_mdfe_automatico          integer      -- 1: billing a load list requests its MDF-e
);
