-- Electronic-payment items of a payable title that were cancelled (taken out of their batch).
CREATE TABLE erp_fin.historico_cancelamento_pagfor (
  id_historico_cancelamento_pagfor integer PRIMARY KEY,
  sequencial_titulo_pagar          integer NOT NULL,
  sequencial_pagamento             integer,
  id_titulo_pagar_modalidade       integer,
  retorno                          varchar(1),    -- 'E' sent, 'O' OK, 'R' rejected, 'F' finished
  data_baixa                       timestamp(0),
  usuario_cancelamento             varchar(30),
  data_cancelamento                timestamp(0)
);
CREATE INDEX historico_cancelamento_pagfor_titulo ON erp_fin.historico_cancelamento_pagfor (sequencial_titulo_pagar);
