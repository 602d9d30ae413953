-- Substitute products: a product whose batches may stand in for another's when that one has none
-- free (PRODUTO_SUBSTITUIDO substitutes SEQUENCIAL_PRODUTO).
CREATE TABLE erp_ven.grupo_produto (
  sequencial_produto  integer NOT NULL,
  produto_substituido integer NOT NULL,
  PRIMARY KEY (sequencial_produto, produto_substituido)
);
