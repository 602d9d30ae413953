-- The outgoing return note (erp_mat.nota_devolucao) an incoming invoice gave rise to: while that
-- note's electronic document is not cancelled, the incoming invoice cannot be reopened.
CREATE TABLE IF NOT EXISTS erp_mat.entrada_nota_devolucao (
  sequencial_nota_entrada bigint NOT NULL,
  id_nota_devolucao       bigint NOT NULL,   -- erp_mat.nota_devolucao.sequencial_nota_devolucao
  PRIMARY KEY (sequencial_nota_entrada, id_nota_devolucao)
);
