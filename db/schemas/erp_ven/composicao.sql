-- Components of a composed product (a product made of others).
CREATE TABLE erp_ven.composicao (
  sequencial_produto       integer NOT NULL,
  sequencial_produto_filho integer NOT NULL,
  quantidade               numeric,
  PRIMARY KEY (sequencial_produto, sequencial_produto_filho)
);
