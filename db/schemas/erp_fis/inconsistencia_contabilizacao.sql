-- Accounting inconsistencies of the on-line accounting. The accounting notes them in its session
-- state (erp_fis.pkg_inconsistencia_contabil__registra); grava_inconsistencia records them,
-- which makes them visible in erp_fis.inconsistencia_contabilizacao; the error window lists them
-- and clears them again. Everything belongs to the database session that raised the error: the
-- view shows and deletes only the recorded rows of the current session.
CREATE TABLE erp_fis.inconsistencia_contabilizacao_dados (
  id_inconsistencia bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  sessao         text NOT NULL DEFAULT erp.sessao_banco(),
  gravada        boolean NOT NULL DEFAULT false,  -- false: noted only, not recorded yet
  codigo_empresa integer,
  data           timestamp(0),
  chave          varchar(100),
  especie        varchar(50),
  documento      varchar(100),
  descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_contabilizacao_dados_sessao
  ON erp_fis.inconsistencia_contabilizacao_dados (sessao);
REVOKE ALL ON erp_fis.inconsistencia_contabilizacao_dados FROM PUBLIC, erp_user;

CREATE VIEW erp_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM erp_fis.inconsistencia_contabilizacao_dados
   WHERE sessao = erp.sessao_banco() AND gravada
  WITH LOCAL CHECK OPTION;
