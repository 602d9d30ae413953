-- Sales representatives (agents). TIPO_AGENTE "S" supervisor, "G" manager, others plain agents.
CREATE TABLE erp_fin.representante (
  codigo_representante integer PRIMARY KEY,
  codigo_entidade      integer,
  fantasia             varchar(60),
  tipo_agente          varchar(1),
  venda_padrao         varchar(2),
  id_tipo_comissao     integer
);
