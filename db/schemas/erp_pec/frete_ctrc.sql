-- Road freight bills (CTRC) of outgoing invoices.
CREATE TABLE erp_pec.frete_ctrc (
  id_frete_ctrc         bigint PRIMARY KEY,
  sequencial_nota_saida bigint NOT NULL,
  codigo_empresa        integer,
  numero_ctrc           integer,
  situacao              varchar(1),     -- 'P' pending, 'I' printed, 'C' cancelled
  data_emissao          timestamp(0)
);
CREATE INDEX frete_ctrc_nota ON erp_pec.frete_ctrc (sequencial_nota_saida);
