-- NF-e text files written for outgoing invoices (kind "F"): once an invoice has one, its titles
-- keep their numbers.
CREATE TABLE erp_mat.arquivo_texto_nfe (
  sequencial_nota_saida bigint PRIMARY KEY,
  nfe                   text,
  data_criacao          timestamp(0),
  usuario_criacao       varchar(30)
);
