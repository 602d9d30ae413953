-- Reasons of returned sales.
CREATE TABLE erp_ven.motivo_devolucao_venda (
  codigo_motivo_devolucao_venda integer PRIMARY KEY,
  descricao                     varchar(100)
);
