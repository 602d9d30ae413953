-- Tax situations (CST) of ICMS.
CREATE TABLE erp_fis.situacao_tributaria (
  codigo_situacao_tributaria varchar(3) PRIMARY KEY,
  descricao                  varchar(100),
  diferimento                integer          -- 1: the ICMS may be deferred
);
