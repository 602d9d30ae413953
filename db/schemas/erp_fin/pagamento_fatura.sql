-- Settlements of payable titles made through an invoice settlement (compensation, return rebate).
CREATE SEQUENCE erp_fin.sq_pagamento_fatura;
CREATE TABLE erp_fin.pagamento_fatura (
  id_pagamento_fatura     integer PRIMARY KEY,
  sequencial_titulo_pagar integer NOT NULL,
  codigo_tipo_baixa       integer,
  data                    timestamp(0),
  valor_bruto             numeric(15,2),
  acrescimo1              numeric(15,2),
  acrescimo2              numeric(15,2),
  desconto1               numeric(15,2),
  desconto2               numeric(15,2),
  valor_liquido           numeric(15,2),
  observacao              varchar(500),
  usuario                 varchar(30),
  data_criacao            timestamp(0)
);
CREATE INDEX pagamento_fatura_titulo ON erp_fin.pagamento_fatura (sequencial_titulo_pagar);
