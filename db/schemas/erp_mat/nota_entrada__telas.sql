-- What the incoming-invoice list and editor write besides the columns above (added to the table of
-- the same name): species and series, dates, the invoice's own amounts, origin and situation, its
-- parties (customer of a return, carrier, requesting employee), the documents it refers to, the
-- access key (kept in chave_acesso), weights and volumes, the divergence settlement, the expense
-- contract and the freight's cities.
ALTER TABLE erp_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS valor_ipi                    numeric(15,2),
  ADD COLUMN IF NOT EXISTS substituicao_icms            numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_servico                numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_imposto_importacao     numeric(15,2),
  ADD COLUMN IF NOT EXISTS senha                        bigint,
  ADD COLUMN IF NOT EXISTS nota_saida                   integer,
  ADD COLUMN IF NOT EXISTS conferida                    varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo          integer,
  ADD COLUMN IF NOT EXISTS codigo_empenho               integer,
  ADD COLUMN IF NOT EXISTS documento                    varchar(20),
  ADD COLUMN IF NOT EXISTS numero_complemento           varchar(20),
  ADD COLUMN IF NOT EXISTS uf_destino                   varchar(2),
  ADD COLUMN IF NOT EXISTS codigo_funcionario           integer,
  ADD COLUMN IF NOT EXISTS id_recepcao_produto          bigint,
  ADD COLUMN IF NOT EXISTS id_modalidade_transporte     integer,
  ADD COLUMN IF NOT EXISTS id_conta_corrente_agente     bigint,
  ADD COLUMN IF NOT EXISTS id_ordem_compra_animal       bigint,
  ADD COLUMN IF NOT EXISTS quantidade_volumes           numeric,
  ADD COLUMN IF NOT EXISTS id_controle_timbrado         bigint,
  ADD COLUMN IF NOT EXISTS forma_pagamento              varchar(1),
  ADD COLUMN IF NOT EXISTS importada                    integer DEFAULT 0,   -- 1: written from the supplier's XML
  ADD COLUMN IF NOT EXISTS tipo_documentos_relacionados varchar(2),
  ADD COLUMN IF NOT EXISTS rateio_manual                integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_contrato                  bigint,
  ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar      bigint,
  ADD COLUMN IF NOT EXISTS vencimento_parcela           date,
  ADD COLUMN IF NOT EXISTS codigo_tipo_ligacao          integer,
  ADD COLUMN IF NOT EXISTS codigo_grupo_tensao          integer,
  ADD COLUMN IF NOT EXISTS id_conta_corrente_entidade   bigint,
  ADD COLUMN IF NOT EXISTS voucher                      integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS voucher_utilizado            integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS origem_frete                 bigint,              -- erp_fin.cidade
  ADD COLUMN IF NOT EXISTS destino_frete                bigint,
  ADD COLUMN IF NOT EXISTS regra_financeira_devolucao   varchar(1),          -- 'R' refund, 'C' set-off
  ADD COLUMN IF NOT EXISTS usuario_baixa_divergencia    varchar(30),
  ADD COLUMN IF NOT EXISTS data_baixa_divergencia       timestamp(0),
  ADD COLUMN IF NOT EXISTS justificativa_baixa_divergen varchar(500),
  ADD COLUMN IF NOT EXISTS situacao_anterior            varchar(1),
  ADD COLUMN IF NOT EXISTS importacao_brumalis_api      integer,             -- set: written by the accounting API
  ADD COLUMN IF NOT EXISTS forma_calculo_difal          varchar(1);
-- The list's search: by company and entry date, by number, by access key.
CREATE INDEX IF NOT EXISTS nota_entrada_empresa_entrada ON erp_mat.nota_entrada (codigo_empresa, data_entrada);
CREATE INDEX IF NOT EXISTS nota_entrada_numero ON erp_mat.nota_entrada (nota_entrada);
CREATE INDEX IF NOT EXISTS nota_entrada_chave ON erp_mat.nota_entrada (chave_acesso);
CREATE INDEX IF NOT EXISTS nota_entrada_fornecedor ON erp_mat.nota_entrada (codigo_fornecedor);
