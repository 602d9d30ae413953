-- Export parameters of a company.
CREATE TABLE erp_ven.parametros_exportacao (
  codigo_empresa             integer PRIMARY KEY,
  inclui_valor_container_xml integer NOT NULL DEFAULT 0   -- 1: the NF-e carries the containers' value
);
