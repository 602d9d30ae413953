-- Prescription of a product (its unit product) for a crop: dose per area, how and when to apply it.
CREATE TABLE erp_agr.receituario (
  id_receituario          bigint PRIMARY KEY,
  sequencial_produto      integer NOT NULL,   -- the unit product (erp_ven.produto)
  id_cultura              integer NOT NULL,
  id_praga                integer,
  dose                    numeric NOT NULL,   -- product per unit of area
  unidade_dose            varchar(6),
  unidade_medida_area     varchar(6),
  descricao_unidade_area  varchar(30),
  numero_aplicacao        integer,
  formulacao              varchar(60),
  modalidade_aplicacao    varchar(60),
  concentracao            varchar(60),
  epoca_aplicacao         varchar(100),
  intervalo_seguranca     varchar(60),
  manejo                  text,
  recomendacao            text
);
CREATE INDEX receituario_produto_cultura ON erp_agr.receituario (sequencial_produto, id_cultura);
