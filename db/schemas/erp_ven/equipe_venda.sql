-- Sales teams.
CREATE TABLE erp_ven.equipe_venda (
  codigo_equipe_venda integer PRIMARY KEY,
  descricao           varchar(60),
  id_equipe_venda     bigint   -- the team's key in the orders; null: its code
);
