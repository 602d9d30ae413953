-- Card operators (brands) of the point of sale, by card network (REDE).
CREATE TABLE erp_pdv.cartao_operadora (
  id_cartao_operadora integer PRIMARY KEY,
  descricao           varchar(60),
  rede                varchar(60),
  id_entidade         integer
);
