-- Stand-in of ERP.PKG_RPL: the switches of the replication mode around writes that must not be
-- replicated back. This database does not replicate: both do nothing.
CREATE FUNCTION erp.pkg_rpl__enable_replication_mode() RETURNS void LANGUAGE sql AS $$ SELECT $$;
CREATE FUNCTION erp.pkg_rpl__disable_replication_mode() RETURNS void LANGUAGE sql AS $$ SELECT $$;
