-- The company's units (plants). DBLINK names the foreign server (postgres_fdw) through which the
-- traceability entries read the slaughter site of that unit: the administrator defines the server,
-- its user mapping and a schema of its own into which the site's slaughter and cattle tables are
-- imported; the stored name only chooses among the servers so defined.
CREATE TABLE IF NOT EXISTS erp.unidade (
  codigo_unidade integer PRIMARY KEY,
  codigo_empresa integer,
  descricao      varchar(100),
  dblink         varchar(128)
);
ALTER TABLE erp.unidade ADD COLUMN IF NOT EXISTS dblink varchar(128);
