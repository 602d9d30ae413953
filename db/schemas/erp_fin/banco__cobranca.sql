-- Columns the collection-parameter screens read, added to the table of the same name.
ALTER TABLE erp_fin.banco
  ADD COLUMN IF NOT EXISTS local_pagamento             varchar(200),
  ADD COLUMN IF NOT EXISTS numero_documento_boleto     varchar(1),
  ADD COLUMN IF NOT EXISTS versao_leiaute_arquivo      varchar(3),
  ADD COLUMN IF NOT EXISTS versao_leiaute_lote         varchar(3),
  ADD COLUMN IF NOT EXISTS remessa_cobranca_eletronica varchar(100),
  ADD COLUMN IF NOT EXISTS prefixo_remessa             varchar(30),
  ADD COLUMN IF NOT EXISTS extensao_remessa            varchar(30),
  ADD COLUMN IF NOT EXISTS densidade_gravacao          varchar(5);
ALTER TABLE erp_fin.banco
  ADD COLUMN IF NOT EXISTS retorno_cobranca_eletronica varchar(100),
  ADD COLUMN IF NOT EXISTS tipo_numeracao_boleto       varchar(10);
