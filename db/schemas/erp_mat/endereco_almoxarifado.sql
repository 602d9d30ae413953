-- Storage addresses: a place inside a chamber of a warehouse.
CREATE TABLE erp_mat.endereco_almoxarifado (
  id_endereco_almoxarifado integer PRIMARY KEY,
  codigo_almoxarifado      integer NOT NULL,
  id_camara                integer,
  descricao                varchar(60)
);
