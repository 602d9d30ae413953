-- Files attached to an incoming invoice, stored whole.
CREATE SEQUENCE erp_mat.sq_nota_entrada_anexos;
CREATE TABLE erp_mat.nota_entrada_anexos (
  id_nota_entrada_anexos  integer PRIMARY KEY,
  sequencial_nota_entrada bigint NOT NULL,
  descricao               varchar(100),
  nome_arquivo            varchar(255),
  arquivo                 bytea
);
