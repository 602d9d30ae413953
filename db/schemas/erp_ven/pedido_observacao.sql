-- Observations of an order kept apart from its row: the additional data of the remittance
-- invoice of a sale delivered on a third party's account.
CREATE TABLE erp_ven.pedido_observacao (
  sequencial_pedido       bigint PRIMARY KEY,
  observacao_nota_remessa varchar(2000)
);
