-- Cost objects.
CREATE TABLE erp_ger.objeto_custo (
  codigo_objeto_custo integer PRIMARY KEY,
  descricao           varchar(100),
  ativo               integer
);
