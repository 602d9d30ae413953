-- Users' rights in the credit analysis of a company.
CREATE TABLE erp_ven.permissao_analise_credito (
  codigo_empresa    integer NOT NULL,
  usuario           varchar(30) NOT NULL,
  solicitar_credito integer NOT NULL DEFAULT 0,   -- 1: may request credit-limit changes
  PRIMARY KEY (codigo_empresa, usuario)
);
