-- The SIG/SIF slaughter appraisal of one slaughter day; closed when it has a closing date and is
-- not reopened (situacao 'A').
CREATE TABLE IF NOT EXISTS erp_pcp.sigsif_apuracao_abate (
  id_sigsif_apuracao_abate bigint PRIMARY KEY,
  data_abate               date NOT NULL,
  fechamento_data          timestamp(0),
  situacao                 varchar(1)
);
-- The slaughter lots of an appraisal.
CREATE TABLE IF NOT EXISTS erp_pcp.sigsif_apuracao_abate_lote (
  id_sigsif_apuracao_abate bigint NOT NULL,
  id_lote_abate            bigint NOT NULL,
  PRIMARY KEY (id_sigsif_apuracao_abate, id_lote_abate)
);
