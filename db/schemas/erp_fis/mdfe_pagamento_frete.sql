-- Freight payments of an MDF-e (the payment to the carrier). TIPO_PAGAMENTO 0 cash, 1 term.
CREATE SEQUENCE erp_fis.sq_mdfe_pagamento_frete;
CREATE TABLE erp_fis.mdfe_pagamento_frete (
  id_mdfe_pagamento_frete        bigint PRIMARY KEY,
  id_mdfe                        bigint NOT NULL,
  id_responsavel_pagamento       bigint,                  -- erp_ven.entidade
  tipo_pagamento                 integer,
  valor_contrato                 numeric(15,2),
  transporte_alto_desempenho     integer NOT NULL DEFAULT 0,
  chave_pix                      varchar(60),
  codigo_banco                   integer,
  agencia                        varchar(10),
  digito_agencia                 varchar(2),
  cnpj_ipef                      varchar(14),
  valor_adiantamento             numeric(15,2),
  permite_antecipar_adiantamento integer NOT NULL DEFAULT 0,
  antecipacao_parcela            varchar(1)
);
CREATE INDEX mdfe_pagamento_frete_mdfe ON erp_fis.mdfe_pagamento_frete (id_mdfe);
