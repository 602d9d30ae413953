-- NF-e text files written for own incoming invoices (kind "ES"): the invoice's part as written.
CREATE TABLE erp_mat.arquivo_texto_nfe_entrada (
  sequencial_nota_entrada bigint PRIMARY KEY,
  nfe                     text,
  data_criacao            timestamp(0),
  usuario_criacao         varchar(30)
);
