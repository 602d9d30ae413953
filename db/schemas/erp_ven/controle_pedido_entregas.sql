-- Deliveries of an order sent out again after an occurrence.
CREATE TABLE erp_ven.controle_pedido_entregas (
  sequencial_pedido             bigint NOT NULL,
  id_boletim_ocorrencia_dev     bigint NOT NULL,
  sequencial_romaneio_reentrega bigint,
  usuario                       varchar(30),
  data                          timestamp(0)
);
