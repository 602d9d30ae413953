-- Electronic-payment (remittance) parameters of a bank account.
CREATE TABLE erp_fin.parametro_pagamento_eletronico (
  sequencial_conta_corrente  integer PRIMARY KEY,
  diretorio_arquivo_remessa  varchar(255),  -- folder of the remittance files, ending with the separator
  identificacao_empresa      varchar(20),   -- the company's identification at the bank
  codigo_convenio_pagamento  varchar(20),   -- payment agreement code
  sequencial_paga_eletronico integer,        -- files sent so far
  conta_complementar         varchar(7)      -- PAG-FOR: the company's complementary account at Bradesco
);
