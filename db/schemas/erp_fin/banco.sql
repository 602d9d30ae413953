-- Bank register.
CREATE TABLE erp_fin.banco (
  codigo_banco              integer PRIMARY KEY,
  nome                      varchar(60),
  sequencial_conta_corrente integer,  -- the bank's default account
  remessa_pagamento_eletronico  varchar(100),  -- export that writes this bank's payment remittance
  retorno_pagamento_eletronico  varchar(100),  -- export that reads this bank's payment return
  leiaute_pagfor                varchar(20),   -- "CNAB 240", "CNAB 500", ...
  versao_leiaute_arquivo_pagfor varchar(3),    -- file layout version of the remittance header
  densidade_gravacao_pagfor     varchar(5)     -- recording density of the remittance header
);
