-- Sales groups of the products (erp_ven.produto.sequencial_grupo_produto_venda), printed on invoices.
CREATE TABLE erp_ven.grupo_produto_venda (
  sequencial_grupo_produto_venda integer PRIMARY KEY,
  codigo_grupo                   varchar(10),
  descricao                      varchar(60)
);
