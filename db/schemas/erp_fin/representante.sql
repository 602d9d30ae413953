-- Sales agents.
CREATE TABLE erp_fin.representante (
  codigo_representante integer PRIMARY KEY,
  razao_social         varchar(100),
  id_entidade          bigint,
  codigo_entidade      integer,
  fantasia             varchar(60),
  tipo_agente          varchar(1),
  venda_padrao         varchar(2),
  id_tipo_comissao     integer,
  desconto_promocional integer,       -- 1: may grant each kind of discount
  desconto_concedido   integer,
  desconto_especial    integer
);
