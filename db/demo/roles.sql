-- Demo login: user "demo", password "demo", a member of the application role. Roles belong to the
-- cluster, so an existing one is kept and only its password and membership are set again.
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'demo') THEN
    CREATE ROLE demo LOGIN;
  END IF;
EXCEPTION WHEN duplicate_object OR unique_violation THEN
  NULL;
END $$;
ALTER ROLE demo LOGIN PASSWORD 'demo';
GRANT erp_user TO demo;
