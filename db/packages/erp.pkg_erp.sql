-- Stand-in of the session package ERP.PKG_ERP: the session company and the current screen's
-- rights. Package variables of the original live here in session settings (set_config), which
-- belong to the database session. Unlike a package variable, a setting changed inside a
-- transaction that is rolled back returns to its earlier value.

-- The session company; NULL until set_empresa ran in this session.
CREATE FUNCTION erp.pkg_erp__get_empresa() RETURNS integer
  LANGUAGE sql STABLE
AS $$ SELECT nullif(current_setting('erp.empresa', true), '')::integer $$;

CREATE FUNCTION erp.pkg_erp__set_empresa(p_empresa integer) RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  PERFORM set_config('erp.empresa', coalesce(p_empresa::text, ''), false);
END $$;

-- Rights of the current user on the current screen: 1 when the action is refused. The host sets
-- them per screen in the settings erp.no_insert, erp.no_update and erp.no_delete; unset means
-- allowed (0).
CREATE FUNCTION erp.pkg_erp__get_no_insert() RETURNS integer
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(nullif(current_setting('erp.no_insert', true), '')::integer, 0) $$;

CREATE FUNCTION erp.pkg_erp__get_no_update() RETURNS integer
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(nullif(current_setting('erp.no_update', true), '')::integer, 0) $$;

CREATE FUNCTION erp.pkg_erp__get_no_delete() RETURNS integer
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(nullif(current_setting('erp.no_delete', true), '')::integer, 0) $$;

-- The application user the following writes are made for (audit columns of the packages).
CREATE FUNCTION erp.pkg_erp__set_usuario(p_usuario varchar) RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  PERFORM set_config('erp.usuario', coalesce(p_usuario, ''), false);
END $$;
