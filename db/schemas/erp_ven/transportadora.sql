-- Carriers. GERAR_CONHECIMENTO_TRANSPORTE 1: load lists may name a CT-e order of the carrier;
-- MDFE_GERAR and GERA_MDFE_AUTOMATICO 1: the carrier's load lists carry MDF-e transport data.
CREATE TABLE IF NOT EXISTS erp_ven.transportadora (
  sequencial_transportadora     integer PRIMARY KEY,
  razao_social                  varchar(100),
  id_entidade                   bigint,
  cgc                           varchar(14),
  gerar_conhecimento_transporte integer NOT NULL DEFAULT 0,
  mdfe_gerar                    integer,
  gera_mdfe_automatico          integer,
  endereco                      varchar(100),  -- carrier's address, city and state as the delivery order prints them
  cidade                        varchar(60),
  uf                            varchar(2)
);
