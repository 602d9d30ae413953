-- Receivable titles received through a bank movement: one row per title and movement.
CREATE SEQUENCE erp_fin.sq_recebimento_fatura;
CREATE TABLE erp_fin.recebimento_titulo (
  sequencial_movimento_bancario integer NOT NULL,
  sequencial_titulo_receber     bigint  NOT NULL,
  conta_acrescimo1              integer,
  codigo_tipo_baixa             integer,
  valor_bruto                   numeric(12,2),
  valor_liquido                 numeric(12,2),
  acrescimo1                    numeric(8,2),
  acrescimo2                    numeric(8,2),
  desconto1                     numeric(8,2),
  desconto2                     numeric(8,2),
  data                          timestamp(0),
  conta_acrescimo2              integer,
  conta_desconto1               integer,
  conta_desconto2               integer,
  PRIMARY KEY (sequencial_movimento_bancario, sequencial_titulo_receber)
);
CREATE INDEX recebimento_titulo_titulo ON erp_fin.recebimento_titulo (sequencial_titulo_receber);
