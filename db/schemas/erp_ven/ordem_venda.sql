-- Sales orders (contracts) an order item may be tied to.
CREATE TABLE erp_ven.ordem_venda (
  id_ordem_venda bigint PRIMARY KEY,
  descricao      varchar(100)
);
