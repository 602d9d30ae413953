-- Stand-in of ERP.PKG_RPL: the session's replication mode (writes that must reach the central
-- site run between disable_replication_mode and enable_replication_mode). The mode lives in a
-- session setting; '1' (or unset) is enabled.
CREATE OR REPLACE FUNCTION erp.pkg_rpl__disable_replication_mode() RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$ BEGIN PERFORM set_config('erp.replicacao', '0', false); END $$;

CREATE OR REPLACE FUNCTION erp.pkg_rpl__enable_replication_mode() RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$ BEGIN PERFORM set_config('erp.replicacao', '1', false); END $$;
