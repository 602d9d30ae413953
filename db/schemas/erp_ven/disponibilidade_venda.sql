-- Quantities of each product allotted for sale on a day to the sales regions and sales teams of a
-- company, with what was reallocated and what was sold.
CREATE SEQUENCE erp_ven.sq_disponibilidade_venda;
CREATE TABLE erp_ven.disponibilidade_venda (
  id_disponibilidade_venda bigint PRIMARY KEY,
  codigo_empresa           integer NOT NULL,
  data                     date NOT NULL
);
CREATE TABLE erp_ven.disponibilidade_produto (
  id_disponibilidade_produto bigint PRIMARY KEY,
  id_disponibilidade_venda   bigint NOT NULL,
  sequencial_produto         integer NOT NULL
);
CREATE TABLE erp_ven.disponibilidade_regiao (
  id_disponibilidade_produto bigint NOT NULL,
  sequencial_regiao_venda    integer NOT NULL,
  quantidade_inicial         numeric,
  quantidade_realocada       numeric,
  quantidade_vendida         numeric
);
CREATE TABLE erp_ven.disponibilidade_equipe_venda (
  id_disponibilidade_produto bigint NOT NULL,
  codigo_equipe_venda        integer NOT NULL,
  quantidade_inicial         numeric,
  quantidade_realocada       numeric,
  quantidade_vendida         numeric
);
