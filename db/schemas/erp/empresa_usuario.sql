-- Companies a user may see; a user without rows sees every company.
CREATE TABLE erp.empresa_usuario (
  username       varchar(30) NOT NULL,
  codigo_empresa integer     NOT NULL
);
