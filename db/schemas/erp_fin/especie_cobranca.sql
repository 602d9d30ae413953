-- Collection species: how a title is collected (tipo 'CO' through a bank's boleto, 'CA' portfolio, ...).
CREATE TABLE erp_fin.especie_cobranca (
  id_especie_cobranca    integer PRIMARY KEY,
  descricao              varchar(100),
  tipo                   varchar(2),
  codigo_banco           integer,
  percentual_mora_diaria numeric,
  multa                  numeric,
  tipo_integracao_api integer,   -- 1: card checkout
  id_integracao_api   bigint,
  cobranca_registrada       integer        -- 1 (default) registered collection
);
