-- Kinds of asset write-off; classificacao 'T': transfer.
CREATE TABLE erp_fis.tipo_baixa_bem (
  id_tipo_baixa_bem integer PRIMARY KEY,
  descricao         varchar(100),
  classificacao     varchar(1)
);
