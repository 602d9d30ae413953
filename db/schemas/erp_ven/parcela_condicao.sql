-- Instalments of a payment condition.
CREATE TABLE erp_ven.parcela_condicao (
  sequencial_condicao_pagamento integer NOT NULL,
  numero_parcela                integer NOT NULL,
  dias                          integer,
  PRIMARY KEY (sequencial_condicao_pagamento, numero_parcela)
);
