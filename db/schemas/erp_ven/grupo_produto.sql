-- Product groups (erp_ven.produto.sequencial_grupo_produto).
CREATE TABLE erp_ven.grupo_produto (
  sequencial_grupo_produto integer PRIMARY KEY,
  codigo_grupo             varchar(10),
  descricao                varchar(60)
);
