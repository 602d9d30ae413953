-- Instalments of a freight payment on term of an MDF-e.
CREATE SEQUENCE erp_fis.sq_mdfe_pagamento_prazo;
CREATE TABLE erp_fis.mdfe_pagamento_prazo (
  id_mdfe_pagamento_prazo bigint PRIMARY KEY,
  id_mdfe_pagamento_frete bigint NOT NULL,
  data_vencimento         timestamp(0),
  valor                   numeric(15,2)
);
CREATE INDEX mdfe_pagamento_prazo_pag ON erp_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_frete);
