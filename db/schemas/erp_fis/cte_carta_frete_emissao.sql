-- One row per real print of a freight letter (drafts are not recorded).
CREATE SEQUENCE erp_fis.sq_cte_carta_frete_emissao;
CREATE TABLE erp_fis.cte_carta_frete_emissao (
  id_cte_carta_frete_emissao bigint PRIMARY KEY,
  id_cte_carta_frete         bigint NOT NULL,   -- erp_fis.cte_carta_frete.sequencial_carta_frete
  usuario                    varchar(30),
  data                       timestamp(0)
);
CREATE INDEX cte_carta_frete_emissao_carta ON erp_fis.cte_carta_frete_emissao (id_cte_carta_frete);
