-- Records of the registered import layouts.
CREATE TABLE erp_ven.layout_imp_registro (
  id_layout_imp_registro integer PRIMARY KEY,
  id_layout_integracao   integer NOT NULL,
  descricao              varchar(100)
);
