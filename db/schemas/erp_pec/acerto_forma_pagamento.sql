-- The payable titles that pay a cattle purchase settlement.
CREATE TABLE IF NOT EXISTS erp_pec.acerto_forma_pagamento (
  id_acerto_forma_pagamento bigint PRIMARY KEY,
  id_acerto                 bigint NOT NULL,
  sequencial_titulo_pagar   bigint NOT NULL
);
CREATE INDEX IF NOT EXISTS acerto_forma_pagamento_titulo ON erp_pec.acerto_forma_pagamento (sequencial_titulo_pagar);
