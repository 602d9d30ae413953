-- Previous transport documents (by key) of a trip order; its CT-e carries them.
CREATE SEQUENCE erp_fis.sq_viagem_pedido_docanterior;
CREATE TABLE erp_fis.viagem_pedido_docanterior (
  id_viagem_pedido_docanterior bigint PRIMARY KEY,
  id_cte_viagem_pedido         bigint NOT NULL,
  chave_acesso                 varchar(44)
);
CREATE INDEX viagem_pedido_docanterior_pedido ON erp_fis.viagem_pedido_docanterior (id_cte_viagem_pedido);
