-- Key lists: screens pass lists of selected rows to each other and into SQL through
-- erp.clausula_in (CHAVE = the feature's key, the value in NUMERO, DATA or CARACTER). A list
-- belongs to the database session that wrote it, as in the original: the base table keeps the
-- writer's session, and the view erp.clausula_in shows, accepts and deletes only the rows of the
-- current session, so two workstations using the same key never see each other's lists.
CREATE TABLE erp.clausula_in_dados (
  id_clausula_in bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  sessao   text NOT NULL DEFAULT erp.sessao_banco(),
  chave    integer NOT NULL,
  numero   numeric,
  data     timestamp(0),
  caracter varchar(4000)
);
CREATE INDEX clausula_in_dados_sessao_chave ON erp.clausula_in_dados (sessao, chave);
REVOKE ALL ON erp.clausula_in_dados FROM PUBLIC, erp_user;

CREATE VIEW erp.clausula_in AS
  SELECT chave, numero, data, caracter
    FROM erp.clausula_in_dados
   WHERE sessao = erp.sessao_banco()
  WITH LOCAL CHECK OPTION;
