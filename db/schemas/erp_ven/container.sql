-- Containers of the export orders.
CREATE TABLE IF NOT EXISTS erp_ven.container (
  id_container      bigint PRIMARY KEY,
  sequencial_pedido bigint,
  numero_container  varchar(20),
  valor_frete       numeric,         -- freight typed on the container
  faturamento_antecipado integer   -- 1: the load is billed against an invoice issued in advance
);
