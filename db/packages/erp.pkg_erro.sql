-- Stand-in of ERP.PKG_ERRO: turns the raw text of a database error into the message shown to the
-- user. The raw text is what the data layer reports: the server's message, possibly preceded by
-- a severity label ("ERROR:", "ERRO:") or an Oracle-style code ("ORA-20001:"), possibly followed
-- by further lines (detail, context, the driver's own text).

-- The application message inside the raw text: the first line, without the label and the code,
-- trimmed; NULL when nothing is left.
CREATE FUNCTION erp.pkg_erro__mensagem_pkg(p_mensagem text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  v text := btrim(coalesce(p_mensagem, ''), E' \t\r\n');
BEGIN
  v := split_part(v, E'\n', 1);
  v := regexp_replace(v, '^\s*(ERROR|ERRO|FATAL)\s*:\s*', '', 'i');
  v := regexp_replace(v, '^\s*ORA-\d{5}\s*:\s*', '', 'i');
  v := btrim(v, E' \t\r');
  RETURN nullif(v, '');
END $$;

-- The message of the error window: the application message, or the raw text when it has none.
CREATE FUNCTION erp.pkg_erro__mensagem_erro(p_mensagem text) RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$ SELECT coalesce(erp.pkg_erro__mensagem_pkg(p_mensagem), p_mensagem) $$;
