-- The administrative role ERP_ADMIN: a user holding it by direct grant may lock and unlock a
-- company's general collection parameters and undo a boleto homologation. Roles belong to the
-- cluster, so an existing one is kept.
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'erp_admin') THEN
    CREATE ROLE erp_admin NOLOGIN;
  END IF;
EXCEPTION WHEN duplicate_object OR unique_violation THEN
  NULL;
END $$;
