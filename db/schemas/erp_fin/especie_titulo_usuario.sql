-- Species of payable title that each user may use and see (user names upper-case).
CREATE TABLE erp_fin.especie_titulo_usuario (
  id_especie_titulo integer     NOT NULL,
  usuario           varchar(30) NOT NULL,
  PRIMARY KEY (id_especie_titulo, usuario)
);
