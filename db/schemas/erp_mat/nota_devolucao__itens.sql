-- Items of a return invoice the company issues for goods received on an incoming invoice (the
-- boxes and quantity typed), and stock adjustments an incoming invoice's reception made on the
-- components of its composed items (operation 'E' entry, 'S' exit).
CREATE TABLE IF NOT EXISTS erp_mat.item_nota_devolucao (
  id_item_nota_devolucao     bigint PRIMARY KEY,
  sequencial_nota_devolucao  bigint NOT NULL,
  sequencial_nota_entrada    bigint,
  sequencial_produto         integer NOT NULL,
  quantidade_caixa_digitada  numeric(15,4),
  quantidade_digitada        numeric(15,4)
);
CREATE TABLE IF NOT EXISTS erp_mat.conta_corrente_estoque_ajuste (
  id_conta_corrente_estoque_ajuste bigint PRIMARY KEY,
  sequencial_nota_entrada          bigint NOT NULL,
  codigo_material                  integer NOT NULL,
  sequencial_produto               integer NOT NULL,
  operacao                         varchar(1) NOT NULL,
  quantidade                       numeric(15,4)
);
