-- Electronic-payment batches: the items of a batch go to the bank in one remittance file.
CREATE SEQUENCE erp_fin.sq_pagamento_eletronico;
CREATE TABLE erp_fin.pagamento_eletronico (
  sequencial_pagamento      integer PRIMARY KEY,
  numero_pagamento          integer      NOT NULL,
  codigo_empresa            integer      NOT NULL,
  sequencial_conta_corrente integer      NOT NULL,  -- paying account
  data_pagamento            timestamp(0) NOT NULL,
  situacao                  varchar(1)   NOT NULL DEFAULT 'A',  -- A approved, E sent
  nome_arquivo              varchar(100),           -- pure name of the remittance file once sent
  remessa_pix               integer      NOT NULL DEFAULT 0,    -- 1: a PIX batch
  usuario                   varchar(30),
  data_cadastro             timestamp(0)
);
