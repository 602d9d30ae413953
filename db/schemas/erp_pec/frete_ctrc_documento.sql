-- The documents and titles the database generated for a printed or released freight bill, with
-- the title data the list handed over; removed again when the bill returns to pending or is
-- cancelled.
CREATE TABLE erp_pec.frete_ctrc_documento (
  id_frete_ctrc            bigint PRIMARY KEY,
  objeto_custo_pagar       integer,
  observacao               varchar(1024),
  vencimento_pagar         timestamp(0),
  objeto_custo_receber     integer,
  especie_cobranca_receber varchar(20),
  vencimento_receber       timestamp(0),
  observacao_receber       varchar(1024),
  empenho_receber          varchar(30),
  empenho_pagar            varchar(30),
  data_geracao             timestamp(0) DEFAULT localtimestamp(0)
);
