-- Direct settlements of receivable titles typed by a clerk that wait for the approval workflow
-- (situacao 'P' pending); approved, they become rows of erp_fin.recebimento_fatura.
CREATE TABLE erp_ger.recebimento_fatura_wf (
  id_recebimento_fatura_wf  bigint PRIMARY KEY,
  sequencial_titulo_receber bigint NOT NULL,
  codigo_tipo_baixa         integer,
  data                      timestamp(0),
  valor                     numeric(15,2),
  acrescimo                 numeric(15,2),
  desconto                  numeric(15,2),
  valor_liquido             numeric(15,2),
  usuario                   varchar(30),
  data_criacao              timestamp(0),
  observacao                varchar(500),
  numero_comprovante_retencao varchar(30),
  data_pagamento            timestamp(0),
  numero_fatura             varchar(30),
  valor_cotacao             numeric(15,6),
  situacao                  varchar(1)      -- 'P' pending approval
);
CREATE INDEX recebimento_fatura_wf_titulo ON erp_ger.recebimento_fatura_wf (sequencial_titulo_receber);
