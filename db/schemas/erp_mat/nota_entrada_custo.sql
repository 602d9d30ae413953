-- The cost distribution of an incoming invoice; the titles that pay it follow it.
CREATE TABLE erp_mat.nota_entrada_custo (
  id_nota_entrada_custo   integer PRIMARY KEY,
  sequencial_nota_entrada integer NOT NULL,
  codigo_empenho          integer NOT NULL,
  codigo_objeto_custo     integer,
  valor                   numeric(15,2) NOT NULL
);
CREATE INDEX nota_entrada_custo_nota ON erp_mat.nota_entrada_custo (sequencial_nota_entrada);
