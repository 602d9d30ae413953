-- Entry categories of incoming invoices; a category may name the species of its payable titles.
CREATE TABLE erp_mat.categoria_nota_entrada (
  sequencial_categoria_entrada integer PRIMARY KEY,
  descricao                    varchar(60),
  sequencial_especie_titulo    integer
);
