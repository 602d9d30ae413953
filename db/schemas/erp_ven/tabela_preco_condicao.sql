-- Payment conditions of price tables of price type 'CA', with the surcharge and the discount limit
-- they apply to the table price (percentages, rounded to PRECISAO places).
CREATE TABLE erp_ven.tabela_preco_condicao (
  sequencial_tabela_preco       integer NOT NULL,
  sequencial_condicao_pagamento integer NOT NULL,
  acrescimo                     numeric,
  precisao                      integer,
  limite_desconto               numeric,
  PRIMARY KEY (sequencial_tabela_preco, sequencial_condicao_pagamento)
);
