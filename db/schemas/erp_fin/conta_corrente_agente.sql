-- The agents' commission current account: one entry per credit ('C') or debit of an agent,
-- linked to the order it comes from and, once released, to the title that paid it. A closing whose
-- commission has been calculated carries the calculation's history (id_historico_calculo_comissao).
CREATE TABLE erp_fin.conta_corrente_agente (
  id_conta_corrente_agente    bigint PRIMARY KEY,
  codigo_representante        integer,
  id_especie_comissao         integer,
  sequencial_pedido           bigint,
  data_criacao                timestamp,
  data                        timestamp,       -- release date
  operacao                    varchar(1),      -- 'C' credit, other values debit
  documento                   varchar(30),
  sequencial_titulo_liberacao bigint,
  valor_base                  numeric(15,2),
  aliquota_comissao           numeric(7,4),
  valor                       numeric(15,2),
  id_historico_calculo_comissao bigint
);
CREATE INDEX conta_corrente_agente_pedido ON erp_fin.conta_corrente_agente (sequencial_pedido);
