-- Receivable titles that reimburse a supplier advance.
CREATE TABLE erp_fin.adiantamento_resarcimento (
  id_adiantamento_fornecedor bigint NOT NULL,
  sequencial_titulo_receber  bigint NOT NULL
);
