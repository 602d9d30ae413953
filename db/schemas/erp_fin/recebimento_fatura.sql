-- Direct settlements of receivable titles.
CREATE TABLE erp_fin.recebimento_fatura (
  id_recebimento_fatura     bigint PRIMARY KEY,
  sequencial_titulo_receber bigint NOT NULL,
  codigo_tipo_baixa         integer,
  data                      timestamp(0),
  valor                     numeric,
  acrescimo                 numeric,
  desconto                  numeric,
  valor_liquido             numeric,
  usuario                   varchar(30),
  data_criacao              timestamp(0),
  observacao                varchar(500)
);
CREATE INDEX recebimento_fatura_titulo ON erp_fin.recebimento_fatura (sequencial_titulo_receber);
