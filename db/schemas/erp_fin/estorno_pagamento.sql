-- Reversals of payments: the reversed bank movement and the movement that reverses it.
CREATE SEQUENCE erp_fin.sq_estorno_pagamento;
CREATE TABLE erp_fin.estorno_pagamento (
  id_estorno_pagamento   integer PRIMARY KEY,
  id_movimento_estornado integer NOT NULL,
  id_movimento_gerado    integer NOT NULL,
  data                   timestamp(0),
  usuario                varchar(30),
  data_criacao           timestamp(0)
);
