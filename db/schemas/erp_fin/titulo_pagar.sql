-- Payable titles.
CREATE SEQUENCE erp_fin.sq_titulo_pagar;
CREATE TABLE erp_fin.titulo_pagar (
  sequencial_titulo_pagar integer PRIMARY KEY,
  codigo_empresa          integer       NOT NULL,
  codigo_fornecedor       integer       NOT NULL,
  numero_titulo           varchar(30)   NOT NULL,
  parcela                 integer,
  origem                  varchar(1),              -- M invoices, T contracts, A advances, D expenses, ...
  data_emissao            timestamp(0),
  data_vencimento         timestamp(0),
  data_vencimento_original timestamp(0),
  valor                   numeric(15,2) NOT NULL,
  valor_mora_diaria       numeric(15,4),           -- daily interest when late
  multa                   numeric(15,2),
  desconto                numeric(15,4),           -- value, or percentage when tipo_desconto is 'P'
  tipo_desconto           varchar(1),
  data_desconto           timestamp(0),
  desconto_diario         numeric(15,4),
  abatimento              numeric(15,2),
  despesas                numeric(15,2),
  data_baixa              timestamp(0),            -- settled when set
  observacao              varchar(500),
  -- payables register (the daily late interest is valor_mora_diaria above)
  codigo_empresa_local    integer,                 -- company where the title is paid
  codigo_cliente          integer,                 -- when owed to a customer
  codigo_favorecido       integer,                 -- supplier paid in the supplier's place
  id_conta_corrente_entidade integer,
  razao_social_favorecido varchar(100),
  tipo_pessoa_favorecido  varchar(1),
  cnpj_cpf_favorecido     varchar(18),
  sequencial_especie_titulo integer,
  numero_titulo_banco     varchar(30),
  documento               varchar(30),
  valor_pago              numeric(15,2),
  usuario_baixa           varchar(30),
  codigo_tipo_baixa       integer,
  codigo_indice           integer,                 -- currency index (erp_fin.indice)
  juros_multa             numeric(9,4),            -- fine as a percentage of valor
  juros_mora              numeric(9,4),            -- daily interest as a percentage of valor
  valor_juros             numeric(15,2),           -- fixed interest amount
  valor_carteira          numeric(15,2),
  taxa_boleto             numeric(15,2),
  valor_documento         numeric(15,2),
  data_fechamento_cambio  timestamp(0),
  valor_fechamento_cambio numeric(15,6),
  id_contrato_cambio      integer,
  id_contrato             integer,
  sequencial_nota_entrada integer,
  sequencial_nota_saida   bigint,                  -- the outgoing invoice it belongs to (marchant billing)
  codigo_objeto_custo     integer,
  codigo_empenho          integer,
  codigo_banco            integer,                 -- carrying bank
  modalidade_pagamento    varchar(2),
  pedido_cheque           integer,
  situacao_aprovacao      varchar(1) DEFAULT 'N',  -- N pending, V seen, A approved, R not approved
  codigo_usuario          bigint,
  usuario_criacao         varchar(30),
  data_criacao            timestamp(0) DEFAULT localtimestamp(0),
  data_integracao         timestamp(0),
  numero_recno_dataflex   integer,
  sequencial_tributacao_entrada integer,
  observacao_pagfor       varchar(40),
  justificativa           varchar(500)
);
CREATE INDEX titulo_pagar_fornecedor ON erp_fin.titulo_pagar (codigo_fornecedor);
