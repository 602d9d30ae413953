-- Charge species (how a title is collected); a species may be paid through an outside API.
CREATE TABLE erp_fin.especie_cobranca (
  id_especie_cobranca bigint PRIMARY KEY,
  descricao           varchar(100),
  tipo_integracao_api integer,   -- 1: card checkout
  id_integracao_api   bigint
);
