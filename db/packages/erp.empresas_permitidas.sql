-- Stand-in of the view of the companies the session user may work with: every company of the
-- installation (the installation grants companies outside this database).
CREATE VIEW erp.empresas_permitidas AS
  SELECT codigo_empresa FROM erp_fis.empresa;
