-- Entry categories of incoming invoices; a category may name the species of its payable titles.
CREATE TABLE erp_mat.categoria_nota_entrada (
  sequencial_categoria_entrada integer PRIMARY KEY,
  descricao                    varchar(60),
  sequencial_especie_titulo    integer,
  solicitar_boletim_ocorrencia integer NOT NULL DEFAULT 0  -- 1: returns that ask for an occurrence report
);
