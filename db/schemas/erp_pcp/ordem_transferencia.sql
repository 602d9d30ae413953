-- Transfer orders between companies; the order they generated.
CREATE TABLE erp_pcp.ordem_transferencia (
  id_ordem_transferencia   bigint PRIMARY KEY,
  transf_sequencial_pedido bigint
);
