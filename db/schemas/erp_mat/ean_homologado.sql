-- GS1 company prefixes (CONTRATO) of the company and the product number ranges homologated under
-- each, for codes of PADRAO digits.
CREATE TABLE IF NOT EXISTS erp_mat.ean_homologado (
  id_ean_homologado      integer PRIMARY KEY,
  contrato               varchar(13) NOT NULL,
  padrao                 integer NOT NULL,
  faixa_produto_inicial  bigint NOT NULL,
  faixa_produto_final    bigint NOT NULL
);
