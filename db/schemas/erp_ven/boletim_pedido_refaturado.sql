-- Which order re-invoices which occurrence report, on which load list.
CREATE SEQUENCE erp_ven.sq_boletim_pedido_refaturado;
CREATE TABLE erp_ven.boletim_pedido_refaturado (
  id_boletim_pedido_refaturado bigint PRIMARY KEY,
  id_boletim_ocorrencia_dev    bigint NOT NULL,
  sequencial_romaneio          bigint,
  sequencial_pedido            bigint NOT NULL
);
