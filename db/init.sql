-- Extensions, schemas and roles of the ERP database.
CREATE EXTENSION IF NOT EXISTS orafce;
-- Trigram indexes: the lookups' searches of names by what they contain, begin or end with.
CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public;

CREATE SCHEMA IF NOT EXISTS erp;
CREATE SCHEMA IF NOT EXISTS erp_ven;
CREATE SCHEMA IF NOT EXISTS erp_fin;
CREATE SCHEMA IF NOT EXISTS erp_mat;
CREATE SCHEMA IF NOT EXISTS erp_nfe;
CREATE SCHEMA IF NOT EXISTS erp_fis;
CREATE SCHEMA IF NOT EXISTS erp_pec;
CREATE SCHEMA IF NOT EXISTS erp_fro;
CREATE SCHEMA IF NOT EXISTS erp_rh;
CREATE SCHEMA IF NOT EXISTS erp_agr;
CREATE SCHEMA IF NOT EXISTS erp_ger;
CREATE SCHEMA IF NOT EXISTS erp_pdv;
CREATE SCHEMA IF NOT EXISTS erp_pcp;
CREATE SCHEMA IF NOT EXISTS erp_coop;
CREATE SCHEMA IF NOT EXISTS erp_acad;

-- The application role. Login roles are made members of it; the library enables it with
-- SET ROLE erp_user when it opens a connection of its own. Roles belong to the cluster, so
-- creating it is skipped when another database of the cluster already did.
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'erp_user') THEN
    CREATE ROLE erp_user NOLOGIN;
  END IF;
EXCEPTION WHEN duplicate_object OR unique_violation THEN
  NULL;  -- created meanwhile by a concurrent build of another database
END $$;

GRANT USAGE ON SCHEMA erp, erp_ven, erp_fin, erp_mat, erp_nfe, erp_fis, erp_pec, erp_fro, erp_rh,
  erp_agr, erp_ger, erp_pdv, erp_pcp, erp_coop TO erp_user;
GRANT USAGE ON SCHEMA oracle TO erp_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA erp, erp_ven, erp_fin, erp_mat, erp_nfe, erp_fis, erp_pec,
  erp_fro, erp_rh, erp_agr, erp_ger, erp_pdv, erp_pcp, erp_coop
  GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO erp_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA erp, erp_ven, erp_fin, erp_mat, erp_nfe, erp_fis, erp_pec,
  erp_fro, erp_rh, erp_agr, erp_ger, erp_pdv, erp_pcp, erp_coop
  GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO erp_user;
GRANT USAGE ON SCHEMA erp_acad TO erp_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA erp_acad GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO erp_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA erp_acad GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO erp_user;

-- Identifies the current database session: the backend's process id and its start time, so a
-- later session that happens to get the same process id is a different session. Rows that must
-- stay private to the session that wrote them (handed-over connection parameters, key lists,
-- recorded accounting inconsistencies) carry it in a column "sessao" and are reached only
-- through views filtered on it.
CREATE FUNCTION erp.sessao_banco() RETURNS text
  LANGUAGE sql STABLE PARALLEL RESTRICTED
AS $$
  SELECT pg_backend_pid()::text || ':' || (extract(epoch FROM a.backend_start) * 1000000)::bigint::text
    FROM pg_stat_get_activity(pg_backend_pid()) a
$$;
