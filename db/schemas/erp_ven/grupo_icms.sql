-- ICMS groups of products (erp_ven.produto.sequencial_grupo_icms); their rows by category and
-- destination region are erp_ven.item_grupo_icms.
CREATE TABLE erp_ven.grupo_icms (
  sequencial_grupo_icms integer PRIMARY KEY,
  codigo_grupo_icms     varchar(20),
  descricao             varchar(100)
);
