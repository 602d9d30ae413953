-- Fixed assets tied to a stand-alone invoice line (written off or moved with it).
CREATE SEQUENCE erp_mat.sq_item_nota_servico_bem;
CREATE TABLE erp_mat.item_nota_servico_bem (
  id_item_nota_servico_bem     bigint PRIMARY KEY,
  sequencial_item_nota_servico bigint NOT NULL,
  id_bem                       integer NOT NULL,
  UNIQUE (sequencial_item_nota_servico, id_bem)
);
