-- Payment forms of the point of sale, with the payment code of the tax authority (tPag).
CREATE TABLE erp_pdv.forma_pagamento (
  id_forma_pagamento       integer PRIMARY KEY,
  descricao                varchar(60),
  codigo_forma_pgto_sefaz  varchar(2),
  ativo                    integer DEFAULT 1
);
