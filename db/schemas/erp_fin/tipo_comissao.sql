-- Commission types of the representatives. COMPOSICAO "O": the table price of an item comes from
-- the price table's own function.
CREATE TABLE erp_fin.tipo_comissao (
  id_tipo_comissao integer PRIMARY KEY,
  descricao        varchar(60),
  composicao       varchar(1)
);
