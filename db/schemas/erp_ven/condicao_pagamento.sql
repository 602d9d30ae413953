-- Payment conditions and the days of their instalments.
CREATE TABLE erp_ven.condicao_pagamento (
  sequencial_condicao_pagamento integer PRIMARY KEY,
  codigo_condicao_pagamento     varchar(10),
  descricao                     varchar(60),
  dias                          varchar(60)       -- instalment days, "30/60/90"
);
