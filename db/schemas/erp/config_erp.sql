-- Company-independent configuration: exactly one row (RetornaConfiguracao reads any column).
CREATE TABLE erp.config_erp (
  ativa_log_auditoria          integer NOT NULL DEFAULT 1,  -- 0: audit rows are written
  codigo_pais_empresa          integer,                      -- country of the companies (1058 Brazil)
  moeda_nacional               integer,                      -- index code of the national currency
  moeda_estrangeira1           integer,                      -- index code of the first foreign currency
  multi_tabela_app_pedido      integer NOT NULL DEFAULT 0,
  limite_itens_pedido          integer NOT NULL DEFAULT 0,   -- 0: no limit
  utiliza_replicacao_dados     integer NOT NULL DEFAULT 0,
  total_itens_nota             integer,
  calculo_faturamento          varchar(20),                  -- "METODO_A", "METODO_C", "METODO_O", ...
  forma_faturamento            varchar(1),
  utiliza_tabela_preco         integer NOT NULL DEFAULT 0,
  valor_unitario_tabela_preco  varchar(1),
  utiliza_pedido_plataforma    varchar(1),
  versao_estoque_comercial     integer NOT NULL DEFAULT 1,
  utiliza_comissao_pedido      integer NOT NULL DEFAULT 0,
  utiliza_exportacao           integer NOT NULL DEFAULT 0,
  gerar_romaneio_pedido        integer NOT NULL DEFAULT 0,
  codigo_cooperativa           integer,
  impressao_vencimento_fat     varchar(1),
  -- Names of the library exports that print each document (resolved in the library's own
  -- export table).
  imprime_nota_saida           varchar(100),
  imprime_duplicata            varchar(100),
  imprime_certificado_inspecao varchar(100),
  imprime_guia_transito        varchar(100),
  imprime_ctrc                 varchar(100),
  imprime_nota_entrada         varchar(100),
  validar_cnpj_cpf             integer NOT NULL DEFAULT 0, -- 1: remittances check suppliers' CPF/CNPJ
  plano_contas_unificado       integer NOT NULL DEFAULT 0,   -- 1: the commitment is a ledger account
  utiliza_empresa_local        integer NOT NULL DEFAULT 0,
  utiliza_emitente_titulo      integer NOT NULL DEFAULT 0,
  controla_lucro_perda         integer NOT NULL DEFAULT 0,
  conta_corrente_titulo_receber integer NOT NULL DEFAULT 0,
  utiliza_academico            integer NOT NULL DEFAULT 0,
  moeda_estrangeira2           integer,
  calculo_mora                 varchar(20),
  calculo_multa                varchar(20),
  aprovacao_pagamento          integer NOT NULL DEFAULT 0,
  filtra_agente_titulo_receber integer NOT NULL DEFAULT 0,
  conta_moeda_internacional    integer NOT NULL DEFAULT 0,
  imprime_recibo_pagar         varchar(20),                  -- payment receipt layout
  recibo_titulo_pagar          integer NOT NULL DEFAULT 0,   -- 1: the payables list prints receipts
  obrigatorio_banco_pagar      integer NOT NULL DEFAULT 0,   -- 1: payable titles name their carrying bank
  data_sistema_custo_ne        date,                          -- start of the invoice-driven cost distribution
  gera_doc_sequencial_bancario integer NOT NULL DEFAULT 0,   -- 1: a receipt's bank movement key is its document number
  controla_numeracao_pedido    integer NOT NULL DEFAULT 0,    -- 1: every order number taken is recorded (erp_ven.ocorrencia_pedido)
  controla_formulario          integer NOT NULL DEFAULT 0,   -- not 0: invoices without NF-e take series '-',
  tabela_pauta                 integer NOT NULL DEFAULT 0,    -- price table of the pauta prices (0: none)
  faturamento_manual           integer NOT NULL DEFAULT 0,   -- 1: outgoing invoices are edited by hand
  exportacao_frete             integer NOT NULL DEFAULT 0,
  utiliza_leitor_cheque        integer NOT NULL DEFAULT 0    -- 1: cheques of a settlement are read by a CMC-7 reader
);
-- One row at most.
CREATE UNIQUE INDEX config_erp_uma_linha ON erp.config_erp ((true));
