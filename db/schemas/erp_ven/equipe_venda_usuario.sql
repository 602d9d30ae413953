-- Users (database user names, upper case) that work with a sales team.
CREATE TABLE erp_ven.equipe_venda_usuario (
  codigo_equipe_venda integer NOT NULL,
  username            varchar(30) NOT NULL,
  PRIMARY KEY (codigo_equipe_venda, username)
);
