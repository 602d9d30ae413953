-- Payable-title items of an electronic-payment batch.
CREATE SEQUENCE erp_fin.sq_item_pagamento_eletronico;
CREATE TABLE erp_fin.item_pagamento_eletronico (
  sequencial_item_pagamento  integer PRIMARY KEY,  -- the company's own number of the payment in the files
  sequencial_pagamento       integer NOT NULL,
  sequencial_titulo_pagar    integer NOT NULL,
  id_titulo_pagar_modalidade integer,
  valor_pagamento            numeric(15,2),        -- amount to pay (gross)
  retorno                    varchar(1)            -- 'O': settled by a return already, never located again
);
CREATE INDEX item_pagamento_eletronico_pagamento ON erp_fin.item_pagamento_eletronico (sequencial_pagamento);
CREATE INDEX item_pagamento_eletronico_modalidade ON erp_fin.item_pagamento_eletronico (id_titulo_pagar_modalidade);
