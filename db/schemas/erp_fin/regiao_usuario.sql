-- The sales regions a user (database user name, upper case) works with.
CREATE TABLE erp_fin.regiao_usuario (
  usuario                 varchar(30) NOT NULL,
  sequencial_regiao_venda integer NOT NULL,
  PRIMARY KEY (usuario, sequencial_regiao_venda)
);
