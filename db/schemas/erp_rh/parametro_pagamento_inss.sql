-- INSS payment parameters (kept by the staff system): the payment code a clerk types on a tax
-- payment and its description.
CREATE TABLE erp_rh.parametro_pagamento_inss (
  id_parametro_pagamento_inss integer PRIMARY KEY,
  codigo                      integer NOT NULL,
  descricao                   varchar(2000)
);
CREATE INDEX parametro_pagamento_inss_codigo ON erp_rh.parametro_pagamento_inss (codigo);
