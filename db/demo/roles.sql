-- Demo login: user "demo", password "demo", a member of the application role. Roles belong to the
-- cluster, so an existing one is kept and only its password and membership are set again. The
-- cluster's role catalogue is locked first: databases of one cluster loading this at once (tests
-- in parallel) would otherwise update the same role row together ("tuple concurrently updated").
DO $$
BEGIN
  LOCK TABLE pg_catalog.pg_authid IN SHARE ROW EXCLUSIVE MODE;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'demo') THEN
    CREATE ROLE demo LOGIN;
  END IF;
  ALTER ROLE demo LOGIN PASSWORD 'demo';
  GRANT erp_user TO demo;
  -- The demo's clerk is also its administrator: a direct member of the administrative role, he
  -- may lock and unlock the general collection parameters.
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'erp_admin') THEN
    CREATE ROLE erp_admin NOLOGIN;
  END IF;
  GRANT erp_admin TO demo;
END $$;
