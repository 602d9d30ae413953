-- The receipts of a coupon: manual (ORIGEM 'M' or null) or by TEF card operation (ORIGEM 'T').
-- RECEBIMENTO_ENVIADO 0 marks a receipt to be sent again to the receivables.
CREATE SEQUENCE erp_pdv.sq_cupom_recebimento;
CREATE TABLE erp_pdv.cupom_recebimento (
  id_cupom_recebimento  bigint PRIMARY KEY,
  id_cupom              bigint NOT NULL,
  id_forma_pagamento    integer NOT NULL,
  valor                 numeric(15,2) NOT NULL,
  origem                varchar(1),
  id_cartao_operadora   integer,
  rede_cartao           varchar(60),
  nome_adm_cartao       varchar(60),
  protocolo_autorizacao varchar(40),
  recebimento_enviado   integer DEFAULT 1
);
CREATE INDEX cupom_recebimento_cupom ON erp_pdv.cupom_recebimento (id_cupom);
