-- Cold chambers of the warehouses; goods in a chamber marked not available are not sold.
CREATE TABLE erp_mat.camara (
  id_camara            integer PRIMARY KEY,
  codigo_camara        varchar(10),
  descricao            varchar(60),
  nao_disponivel_venda integer NOT NULL DEFAULT 0
);
