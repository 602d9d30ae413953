-- Receivable titles received by post-dated cheque: one row per title of a cheque settlement,
-- tied to its cheques by erp_fin.link_recebimento_cheque.
CREATE SEQUENCE erp_fin.sq_recebimento_titulo_cheque;
CREATE TABLE erp_fin.recebimento_titulo_cheque (
  id_recebimento_titulo_cheque bigint PRIMARY KEY,
  sequencial_titulo_receber    bigint NOT NULL,
  conta_acrescimo1             integer,
  codigo_tipo_baixa            integer,
  valor_bruto                  numeric(12,2),
  valor_liquido                numeric(12,2),
  acrescimo1                   numeric(8,2),
  acrescimo2                   numeric(8,2),
  desconto1                    numeric(8,2),
  desconto2                    numeric(8,2),
  data                         timestamp(0),
  conta_acrescimo2             integer,
  conta_desconto1              integer,
  conta_desconto2              integer
);
CREATE INDEX recebimento_titulo_cheque_titulo ON erp_fin.recebimento_titulo_cheque (sequencial_titulo_receber);
