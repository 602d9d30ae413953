-- Connection parameters that the host hands over to a library: one row per parameter, written by
-- the host and read (and deleted) by the library on the same database session. The rows hold
-- the login's password, so each row belongs to the session that wrote it: the base table is
-- closed to the application role, and erp.erp_session shows, accepts and deletes only the rows
-- of the current session (erp.sessao_banco()).
CREATE TABLE erp.erp_session_dados (
  id_erp_session bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  sessao  text NOT NULL DEFAULT erp.sessao_banco(),
  name    varchar(100) NOT NULL,  -- parameter name; "*BDE*<NAME>" for the library's parameters
  n_value numeric,                -- order of the rows
  c_value varchar(4000)           -- parameter value
);
CREATE INDEX erp_session_dados_sessao ON erp.erp_session_dados (sessao);
REVOKE ALL ON erp.erp_session_dados FROM PUBLIC, erp_user;

CREATE VIEW erp.erp_session AS
  SELECT name, n_value, c_value
    FROM erp.erp_session_dados
   WHERE sessao = erp.sessao_banco()
  WITH LOCAL CHECK OPTION;
