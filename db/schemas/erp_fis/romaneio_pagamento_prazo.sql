-- Instalments of a term freight payment.
CREATE SEQUENCE erp_fis.sq_romaneio_pagamento_prazo;
CREATE TABLE erp_fis.romaneio_pagamento_prazo (
  id_romaneio_pagamento_prazo bigint PRIMARY KEY,
  id_romaneio_pagamento_frete bigint NOT NULL,
  data_vencimento             timestamp(0),
  valor_parcela               numeric
);
CREATE INDEX romaneio_pagamento_prazo_pag ON erp_fis.romaneio_pagamento_prazo (id_romaneio_pagamento_frete);
