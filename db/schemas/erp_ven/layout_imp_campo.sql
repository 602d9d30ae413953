-- Fields of an import layout record: name, 1-based start position and length.
CREATE TABLE erp_ven.layout_imp_campo (
  id_layout_imp_campo    integer PRIMARY KEY,
  id_layout_imp_registro integer NOT NULL,
  nome                   varchar(60) NOT NULL,
  posicao_inicial        integer NOT NULL,
  tamanho                integer NOT NULL
);
