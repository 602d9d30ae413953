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
  observacao                varchar(500),
  conta_acrescimo1          integer,
  valor_bruto               numeric(12,2),
  acrescimo1                numeric(8,2),
  acrescimo2                numeric(8,2),
  desconto1                 numeric(8,2),
  desconto2                 numeric(8,2),
  conta_acrescimo2          integer,
  conta_desconto1           integer,
  conta_desconto2           integer
);
CREATE INDEX recebimento_fatura_titulo ON erp_fin.recebimento_fatura (sequencial_titulo_receber);
