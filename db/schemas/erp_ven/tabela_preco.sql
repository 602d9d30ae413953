-- Price tables. TIPO_QTDE_NEGOCIADA "P" (quantity negotiated for the order's product mix) or "I"
-- (per item); VARIACAO_UNIDADE_VENDIDA 1 = prices vary with the number of sales units.
CREATE TABLE erp_ven.tabela_preco (
  sequencial_tabela_preco  integer PRIMARY KEY,
  numero_tabela            integer,
  descricao                varchar(100),
  codigo_empresa           integer,
  tipo_preco               varchar(2),       -- "CA", "CO" or "UN"
  tipo_qtde_negociada      varchar(1),
  variacao_unidade_vendida integer NOT NULL DEFAULT 0,
  codigo_indice            integer,
  sequencial_tabela_base   integer,          -- the base table of a derived table
  ativa                    integer NOT NULL DEFAULT 1,
  id_tipo_tabela           integer,           -- erp_ven.tipo_tabela
  cancelado                integer            -- 1: the table is no longer used
);
