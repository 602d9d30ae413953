-- A payment instruction of a payable title at a paying bank: modality and the supplier-bank, bar-code,
-- tax and PIX data the modality needs (written by the payment-data screen; read by the
-- remittance and return files).
CREATE SEQUENCE erp_fin.sq_titulo_pagar_modalidade;
CREATE TABLE erp_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade integer PRIMARY KEY,
  sequencial_titulo_pagar    integer NOT NULL,
  codigo_banco               integer NOT NULL,       -- paying bank
  modalidade_pagamento       varchar(3),             -- three digits for Citibank
  finalidade_doc             varchar(5),
  tipo_documento             varchar(2),
  comp_tipo_servico          varchar(2),
  codigo_compensacao         varchar(3),
  tipo_conta                 varchar(2),             -- "01" checking, "02"/"12" savings
  -- supplier's bank account
  codigo_banco_fornecedor    varchar(3),
  codigo_ispb                varchar(8),
  codigo_agencia_fornecedor  varchar(10),
  digito_agencia_fornecedor  varchar(2),
  conta_corrente             varchar(20),
  digito_conta_corrente      varchar(2),
  -- boleto
  codigo_barra               varchar(48),
  linha_digitavel            varchar(60),
  campo_livre                varchar(25),
  carteira                   varchar(5),
  nosso_numero               varchar(20),
  fator_vencimento           varchar(4),
  digito_codigo_barra        varchar(1),
  codigo_indice              varchar(2),
  moeda                      varchar(2),
  valor_documento            numeric(15,2),
  data_vencimento_boleto     timestamp(0),
  codigo_rastreamento        varchar(44),            -- DDA tracking code
  razao_social_sacador       varchar(60),            -- guarantor drawer of the boleto
  tipo_pessoa_sacador        varchar(1),
  cnpj_cpf_sacador           varchar(18),
  -- taxes
  tipo_contribuinte          varchar(2),
  id_contribuinte            varchar(20),
  nome_contribuinte          varchar(60),
  codigo_receita_tributo     varchar(6),
  numero_referencia_tributo  varchar(20),
  exercicio                  varchar(8),
  valor_receita_bruta_acumulada numeric(15,2),
  valor_outras_entidades     numeric(15,2),
  pagamento_fgts             integer,
  numero_lacre_conect_social varchar(9),
  digito_lacre_conect_social varchar(2),
  -- PIX
  tipo_chave                 varchar(3),
  chave_pix                  varchar(99),
  pix_qrcode                 varchar(500),
  informacao_pix             varchar(65),
  valor                      numeric(15,2),          -- amount paid by this instruction
  id_tipo_codbar             integer,                -- bar-code layout used to split the boleto
  data_pagamento_boleto      timestamp(0),
  descricao_modalidade       varchar(100),           -- text of the chosen launch form
  tipo_pessoa_favorecido     varchar(1),
  razao_social_favorecido    varchar(60),
  codigo_parametro_pag_inss  varchar(6),             -- INSS payment parameter (GPS)
  id_parametro_pagamento_inss integer,
  numero_parcela_notificacao varchar(13),
  codigo_filial              varchar(10),            -- Citibank branch of an administrative cheque
  banco_credito              varchar(60),            -- name of the supplier's bank
  unidade_federativa         varchar(2),             -- vehicle tax (IPVA, DPVAT, licensing): state
  codigo_municipio           varchar(5),             --   town code
  placa                      varchar(7),             --   plate
  renavam                    varchar(11),            --   vehicle register number
  novo_renavam               varchar(12),            --   new-format register number (Santander)
  id_fgts                    varchar(16),            -- FGTS identifier
  inscricao_estadual         varchar(14),            -- GARE: state registration / town code / declaration
  codigo_divida_ativa        varchar(13),            -- GARE: active-debt code / label number
  valor_honorario            numeric(15,2),          -- fees of a tax (Bradesco, Itau)
  finalidade_ted             varchar(5),             -- purpose of a TED in the paying bank's list
  indicativo_forma_pagamento varchar(2),             -- debit form (Sicoob, Sofisa, Banrisul) or occurrence (Safra)
  cnpj_cpf_favorecido        varchar(18),            -- favoured party's CPF or CNPJ
  razao_social_pagador       varchar(60),            -- payer of the boleto (Itau)
  tipo_pessoa_pagador        varchar(1),
  cnpj_cpf_pagador           varchar(18),
  instrucao                  varchar(40),            -- instruction of a Bradesco cheque/payment order
  hora_consulta_saldo        varchar(5),             -- balance-check time of Bradesco real-time credits (HH:MM)
  reconhecimento_divida      varchar(2),             -- DDA item: debt acknowledgement
  codigo_motivo_alegacao     varchar(4)              -- DDA item: payer's allegation reason
);
-- A title may have several instructions, also at one paying bank (a split payment, or a new
-- instruction after the bank rejected one, which keeps its row and the bank's answer).
CREATE INDEX titulo_pagar_modalidade_titulo ON erp_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, codigo_banco);
CREATE INDEX titulo_pagar_modalidade_rastreamento ON erp_fin.titulo_pagar_modalidade (codigo_rastreamento);
