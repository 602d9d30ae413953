-- Occurrence reports of goods that came back from a delivery. OPERACAO "R" = re-delivery;
-- REFATURAMENTO 1 = the goods are re-invoiced; PENDENTE_REFATURAMENTO 0 = re-invoicing done.
CREATE TABLE erp_ven.boletim_ocorrencia_dev (
  id_boletim_ocorrencia_dev     bigint PRIMARY KEY,
  sequencial_pedido             bigint,
  codigo_motivo_devolucao_venda integer,
  observacao                    varchar(500),
  operacao                      varchar(1),
  refaturamento                 integer NOT NULL DEFAULT 0,
  pendente_refaturamento        integer NOT NULL DEFAULT 0
);
