-- Customer returns: goods of one or more outgoing invoices taken back from a customer, documented
-- by the company's own incoming invoice (the return invoice). SITUACAO 'I' once that invoice was
-- printed (NUMERO_NOTA_ENTRADA: the number printed), 'C' cancelled.
CREATE TABLE IF NOT EXISTS erp_ven.devolucao_cliente (
  id_devolucao_cliente    bigint PRIMARY KEY,
  sequencial_nota_entrada bigint,
  situacao                varchar(1),
  tipo_nota               varchar(2),
  numero_nota_entrada     integer,
  observacao              varchar(2000),
  id_propriedade_rural    bigint
);
