-- Collection staff of a company (may delete others' follow-up comments when allowed).
CREATE TABLE erp_ven.parametros_usuario_cobranca (
  codigo_empresa integer     NOT NULL,
  usuario        varchar(30) NOT NULL
);
