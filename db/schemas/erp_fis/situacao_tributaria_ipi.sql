-- Tax situations (CST) of IPI.
CREATE TABLE erp_fis.situacao_tributaria_ipi (
  codigo_situacao_ipi varchar(3) PRIMARY KEY,
  descricao           varchar(100)
);
