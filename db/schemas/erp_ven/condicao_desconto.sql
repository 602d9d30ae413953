-- Discount conditions (stand-in register of the discount-condition package): a percentage of one
-- kind ("P" promotional, "E" special, "F" financial) and its limit, for the rows whose filled
-- columns match the order (empty columns match any order).
CREATE TABLE erp_ven.condicao_desconto (
  id_condicao_desconto          integer PRIMARY KEY,
  tipo                          varchar(1) NOT NULL,
  codigo_empresa                integer,
  codigo_representante          integer,
  codigo_cliente                integer,
  id_especie_cobranca           integer,
  sequencial_condicao_pagamento integer,
  percentual                    numeric NOT NULL DEFAULT 0,
  percentual_ate                numeric NOT NULL DEFAULT 0,
  -- Commercial agreements: the financial discount (else the instruction discount) and whether it
  -- is added to the price instead; the section it is limited to; shared with the network of a
  -- head office (incluir_rede 1).
  id_secao_comercial            bigint,
  desconto_financeiro           numeric,
  acrescer_financeiro           integer,
  desconto_instrucao            numeric,
  acrescer_instrucao            integer,
  incluir_rede                  integer
);
