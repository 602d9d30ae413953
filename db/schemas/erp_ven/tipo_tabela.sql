-- Types of price tables. PERMITIR_ALTERAR_PRECO 0: the items' price cannot be typed over (NULL: 1).
CREATE TABLE erp_ven.tipo_tabela (
  id_tipo_tabela         integer PRIMARY KEY,
  descricao              varchar(100),
  permitir_alterar_preco integer
);
