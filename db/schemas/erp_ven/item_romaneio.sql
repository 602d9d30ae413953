-- Items shipped on a load list, by the invoice that billed them.
CREATE TABLE erp_ven.item_romaneio (
  id_item_romaneio      bigint PRIMARY KEY,
  sequencial_romaneio   bigint,
  sequencial_nota_saida bigint,
  sequencial_pedido     bigint
);
CREATE INDEX item_romaneio_romaneio ON erp_ven.item_romaneio (sequencial_romaneio);
