-- Materials (stock items) behind the products. TIPO_MATERIAL "S" = a service, without weight.
CREATE TABLE erp_mat.material (
  codigo_material integer PRIMARY KEY,
  descricao       varchar(100),
  tipo_material   varchar(1),
  codigo_tipo_item_efd varchar(2)
);
