-- Collection species. TIPO "CT" = paid by card.
CREATE TABLE erp_fin.especie_cobranca (
  id_especie_cobranca integer PRIMARY KEY,
  descricao           varchar(60),
  tipo                varchar(2),
  tipo_integracao_api integer
);
