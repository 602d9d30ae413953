-- Collection species (convênios) of the bank accounts.
CREATE SEQUENCE erp_fin.sq_especie_cobranca;
CREATE TABLE erp_fin.especie_cobranca (
  id_especie_cobranca          integer PRIMARY KEY,
  tipo                         varchar(2),
  descricao                    varchar(100),
  codigo_empenho               integer,
  percentual_mora_diaria       numeric(15,4),
  multa                        numeric(15,4),
  impressao_vencimento_fat     varchar(1),
  nao_emite_boleto_faturamento integer,
  codigo_banco                 integer,
  codigo_carteira              integer,
  sequencial_especie_titulo    integer,
  codigo_instrucao_cobranca    integer,
  cobranca_eletronica          integer,
  meio_pagamento_sefaz         integer
);
