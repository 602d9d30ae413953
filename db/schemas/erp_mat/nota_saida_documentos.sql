-- Documents a stand-alone invoice refers to: an own electronic document (id_nota_fiscal_referenciada)
-- or another issuer's NF-e by its access key; exactly one of the two.
CREATE SEQUENCE erp_mat.sq_nota_saida_documento;
CREATE TABLE erp_mat.nota_saida_documentos (
  id_nota_saida_documentos    bigint PRIMARY KEY,
  sequencial_nota_saida       bigint NOT NULL,
  id_nota_fiscal_referenciada bigint,
  chave_acesso                varchar(44),
  CHECK ((id_nota_fiscal_referenciada IS NULL) <> (chave_acesso IS NULL))
);
CREATE INDEX nota_saida_documentos_nota ON erp_mat.nota_saida_documentos (sequencial_nota_saida);
