-- Slaughter records: one animal of a slaughter lot.
CREATE TABLE IF NOT EXISTS erp_pec.registro_abate (
  id_registro_abate    bigint PRIMARY KEY,
  id_lote_abate        bigint,
  sequencia_abate      integer,
  sexo                 varchar(1),
  numero_dentes        integer,
  id_qualidade_carcaca integer,
  codigo_empresa       integer
);
