-- The title settlements undone by a reversal (amounts as they were paid, positive).
CREATE TABLE erp_fin.estorno_pagamento_titulo (
  id_estorno_pagamento    integer NOT NULL,
  sequencial_titulo_pagar integer NOT NULL,
  codigo_tipo_baixa       integer,
  valor_bruto             numeric(15,2),
  acrescimo1              numeric(15,2),
  acrescimo2              numeric(15,2),
  desconto1               numeric(15,2),
  desconto2               numeric(15,2),
  valor_liquido           numeric(15,2),
  moeda_pagamento         integer,
  valor_cotacao           numeric(15,4)
);
CREATE INDEX estorno_pagamento_titulo_titulo ON erp_fin.estorno_pagamento_titulo (sequencial_titulo_pagar);
