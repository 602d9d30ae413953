-- Divergences found when a stand-alone invoice is closed; while any exists the invoice stays open
-- and the list shows it as "D".
CREATE TABLE erp_mat.nota_saida_divergencia (
  id_divergencia        bigserial PRIMARY KEY,
  sequencial_nota_saida bigint NOT NULL,
  descricao             varchar(500)
);
CREATE INDEX IF NOT EXISTS nota_saida_divergencia_nota ON erp_mat.nota_saida_divergencia (sequencial_nota_saida);
