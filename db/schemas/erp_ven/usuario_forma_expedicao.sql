-- Users who may change the shipping mode of order items in a company that locks it.
CREATE TABLE erp_ven.usuario_forma_expedicao (
  usuario        varchar(30) NOT NULL,
  codigo_empresa integer NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);
