-- Warehouses of the companies; V_ALMOXARIFADO is the view the screens read.
CREATE TABLE erp_mat.almoxarifado (
  codigo_almoxarifado integer PRIMARY KEY,
  codigo_empresa      integer NOT NULL,
  descricao           varchar(100)
);
CREATE VIEW erp_mat.v_almoxarifado AS
  SELECT codigo_almoxarifado, codigo_empresa, descricao FROM erp_mat.almoxarifado;
