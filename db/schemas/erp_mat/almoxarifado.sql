-- Warehouses of the companies; V_ALMOXARIFADO is the view the screens read.
CREATE TABLE erp_mat.almoxarifado (
  codigo_almoxarifado integer PRIMARY KEY,
  codigo_empresa      integer NOT NULL,
  descricao           varchar(100),
  id_entidade_relacionada integer  -- the third party whose goods it holds ('Estoque de Terceiro')
);
CREATE VIEW erp_mat.v_almoxarifado AS
  SELECT codigo_almoxarifado, codigo_empresa, descricao, id_entidade_relacionada FROM erp_mat.almoxarifado;
