-- Decision log of the box moves that also write on the central site: a move's prepared
-- transaction on the central site is committed exactly when its row was committed here, and
-- rolled back otherwise. The row is removed once the central side is settled.
CREATE TABLE erp_ven.transferencia_caixa_central (
  identificador varchar(200) PRIMARY KEY,
  data_criacao  timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
