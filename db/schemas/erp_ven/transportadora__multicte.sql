-- What the multi-CT-e cargo sends of a carrier (added to the table of the same name).
ALTER TABLE erp_ven.transportadora
  ADD COLUMN IF NOT EXISTS rntrc               varchar(20),
  ADD COLUMN IF NOT EXISTS liberacao_pagamento integer,   -- 1: the platform releases its payment by itself
  ADD COLUMN IF NOT EXISTS bairro              varchar(60),
  ADD COLUMN IF NOT EXISTS cep                 varchar(9),
  ADD COLUMN IF NOT EXISTS numero              varchar(10),
  ADD COLUMN IF NOT EXISTS inscricao_estadual  varchar(20);
