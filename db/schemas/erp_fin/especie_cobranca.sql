-- Collection species: how a title is collected (tipo 'CO' through a bank's boleto, 'CA' portfolio,
-- 'CT' card, ...).
CREATE SEQUENCE erp_fin.sq_especie_cobranca;
CREATE TABLE erp_fin.especie_cobranca (
  id_especie_cobranca          integer PRIMARY KEY,
  descricao                    varchar(100),
  tipo                         varchar(2),
  codigo_banco                 integer,
  percentual_mora_diaria       numeric,
  multa                        numeric,
  tipo_integracao_api          integer,       -- 1: card checkout
  id_integracao_api            bigint,
  codigo_empenho               integer,
  impressao_vencimento_fat     varchar(1),
  nao_emite_boleto_faturamento integer,
  codigo_carteira              integer,
  sequencial_especie_titulo    integer,
  codigo_instrucao_cobranca    integer,
  cobranca_eletronica          integer,
  meio_pagamento_sefaz         integer,
  cobranca_registrada          integer,       -- 1 (default) registered collection
  valida_minimo_parcelas       integer,       -- 1: instalments have a minimum value
  valor_minimo_parcela         numeric,
  id_convenio_plugboleto       varchar(60)    -- the agreement's id at the boleto web API
);
