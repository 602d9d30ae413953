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
ALTER TABLE erp_fin.banco
  ADD COLUMN local_pagamento             varchar(200),
  ADD COLUMN numero_documento_boleto     varchar(1),
  ADD COLUMN versao_leiaute_arquivo      varchar(3),
  ADD COLUMN versao_leiaute_lote         varchar(3),
  ADD COLUMN remessa_cobranca_eletronica varchar(100),
  ADD COLUMN prefixo_remessa             varchar(30),
  ADD COLUMN extensao_remessa            varchar(30),
  ADD COLUMN densidade_gravacao          varchar(5);
