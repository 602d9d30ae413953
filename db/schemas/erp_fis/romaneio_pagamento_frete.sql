-- Freight payment data of a load list (the payment to the carrier, for the transport documents).
CREATE SEQUENCE erp_fis.sq_romaneio_pagamento_frete;
CREATE TABLE erp_fis.romaneio_pagamento_frete (
  id_romaneio_pagamento_frete    bigint PRIMARY KEY,
  sequencial_romaneio            bigint NOT NULL,
  id_responsavel_pagamento       bigint,        -- entity (erp_ven.entidade)
  tipo_pagamento                 integer,       -- 0 cash, 1 term
  valor_total_frete              numeric,
  cnpj_epef                      varchar(14),   -- payment institution
  codigo_banco                   integer,
  agencia                        varchar(10),
  digito_agencia                 varchar(2),
  chave_pix                      varchar(60),
  valor_contrato                 numeric NOT NULL DEFAULT 0,
  valor_adiantamento             numeric NOT NULL DEFAULT 0,
  transporte_alto_desempenho     integer NOT NULL DEFAULT 0,
  permite_antecipar_adiantamento integer NOT NULL DEFAULT 0,
  antecipacao_parcela            varchar(1) NOT NULL DEFAULT '0'
);
CREATE INDEX romaneio_pagamento_frete_rom ON erp_fis.romaneio_pagamento_frete (sequencial_romaneio);
