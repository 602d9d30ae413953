-- Account-transfer items of an electronic-payment batch.
CREATE SEQUENCE erp_fin.sq_item_pagamento_transferencia;
CREATE TABLE erp_fin.item_pagamento_transferencia (
  id_item_pagamento_transf  integer PRIMARY KEY,
  sequencial_pagamento      integer       NOT NULL,
  sequencial_conta_destino  integer       NOT NULL,  -- the favoured account (erp_fin.conta_corrente)
  valor                     numeric(15,2) NOT NULL,
  modalidade_pagamento      varchar(2),
  finalidade_doc            varchar(5),
  codigo_compensacao        varchar(3),
  comp_tipo_servico         varchar(2),
  tipo_conta                varchar(2),
  retorno                   varchar(1)
);
CREATE INDEX item_pagamento_transferencia_pagamento ON erp_fin.item_pagamento_transferencia (sequencial_pagamento);
