-- Payment conditions of a price table whose price type is "CA".
CREATE TABLE erp_ven.tabela_preco_condicao (
  sequencial_tabela_preco       integer NOT NULL,
  sequencial_condicao_pagamento integer NOT NULL,
  PRIMARY KEY (sequencial_tabela_preco, sequencial_condicao_pagamento)
);
