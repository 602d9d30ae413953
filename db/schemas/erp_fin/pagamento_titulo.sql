-- Payments of payable titles (sequencial_titulo_pagar > 0) by a bank movement.
CREATE SEQUENCE erp_fin.sq_pagamento_titulo;
CREATE TABLE erp_fin.pagamento_titulo (
  sequencial_pagamento_titulo   integer PRIMARY KEY,
  sequencial_movimento_bancario integer NOT NULL,
  sequencial_titulo_pagar       integer NOT NULL,
  valor_bruto                   numeric(15,2),
  acrescimo1                    numeric(15,2),
  acrescimo2                    numeric(15,2),
  desconto1                     numeric(15,2),
  desconto2                     numeric(15,2),
  valor_liquido                 numeric(15,2),
  conta_acrescimo1              integer,
  conta_acrescimo2              integer,
  conta_desconto1               integer,
  conta_desconto2               integer,
  codigo_tipo_baixa             integer,
  data                          timestamp(0),
  moeda_pagamento               integer,        -- currency index the settlement was paid in
  valor_cotacao                 numeric(15,4),
  observacao                    varchar(500),
  usuario                       varchar(30),
  data_criacao                  timestamp(0),
  id_titulo_pagar_modalidade    integer        -- payment-modality row the settlement belongs to
);
CREATE INDEX pagamento_titulo_movimento ON erp_fin.pagamento_titulo (sequencial_movimento_bancario);
CREATE INDEX pagamento_titulo_titulo ON erp_fin.pagamento_titulo (sequencial_titulo_pagar);
