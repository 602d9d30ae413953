-- Supplier advances; their reimbursement titles are receivable titles.
CREATE TABLE erp_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor bigint PRIMARY KEY,
  data_criacao               timestamp(0),
  valor_adiantamento         numeric,
  sequencial_titulo_pagar    bigint
);
