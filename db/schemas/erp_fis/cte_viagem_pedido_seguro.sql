-- Insurers of a trip order with the endorsement number the insurer returned.
CREATE SEQUENCE erp_fis.sq_cte_viagem_pedido_seguro;
CREATE TABLE erp_fis.cte_viagem_pedido_seguro (
  id_cte_viagem_pedido_seguro bigint PRIMARY KEY,
  id_cte_viagem_pedido        bigint NOT NULL,
  id_seguradora               bigint NOT NULL,
  numero_averbacao            varchar(40)
);
CREATE INDEX cte_viagem_pedido_seguro_pedido ON erp_fis.cte_viagem_pedido_seguro (id_cte_viagem_pedido);
