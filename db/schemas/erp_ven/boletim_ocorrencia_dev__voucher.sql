-- What the customer chose for the goods of an occurrence report: OPCAO_DEVOLUCAO 'C' a credit,
-- handed over as a voucher (the number of the incoming invoice of the return) until it is used
-- (VOUCHER_UTILIZADO 1); the outgoing invoice (or coupon) whose goods came back.
ALTER TABLE erp_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS opcao_devolucao       varchar(1),
  ADD COLUMN IF NOT EXISTS voucher_utilizado     integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida bigint;
