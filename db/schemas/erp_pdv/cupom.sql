-- A sale of a point of sale (PDV): the coupon, sent as NFC-e (model 65), as NF-e of model 55 or as
-- CF-e SAT. SITUACAO: D typing, P processing, A authorised, G denied, C cancelled, B not
-- transmitted, I (set by the point of sale) to be turned into B when the service does not know it.
CREATE SEQUENCE erp_pdv.sq_cupom;
CREATE SEQUENCE erp_pdv.sq_numero_lote_nfce;
CREATE SEQUENCE erp_pdv.sq_numero_lote_nfe;
CREATE TABLE erp_pdv.cupom (
  id_cupom                      bigint PRIMARY KEY,
  codigo_empresa                integer NOT NULL,
  sequencial_pdv                integer NOT NULL,
  tipo_nota                     varchar(4) DEFAULT 'NFCE',   -- 'NFCE' or 'NFE'
  codigo_modelo_documento       varchar(2),                  -- '65', '55', '59'
  id_modelo_documento_efd       integer,
  serie                         varchar(3),
  serie_nfe                     varchar(9),
  numero_cupom                  integer,
  numero_documento              integer,
  chave_acesso                  varchar(44),
  senha_chave_acesso            varchar(9),
  data_emissao                  timestamp(0),
  tipo_emissao_nfce             integer DEFAULT 1,
  codigo_cliente                integer,
  cpf                           varchar(14),                 -- CPF or CNPJ; '00000000000' anonymous
  inscricao_estadual            varchar(20),
  id_propriedade_rural          integer,
  sequencial_categoria_pedido   integer,
  observacoes                   varchar(2000),
  valor_troco                   numeric(15,2),
  email                         varchar(200),
  desc_meio_pagamento_sefaz     varchar(60),
  valor_aproximado_tributos     numeric(15,2),
  valor_total_tributos          numeric(15,2),
  situacao                      varchar(1) DEFAULT 'D',
  situacao_cupom_ignorado       varchar(1),
  id_transmitido                integer,
  txt2                          text,
  numero_protocolo              varchar(20),
  data_autorizacao              timestamp(0),
  xml_sefaz                     text,
  retorno_sefaz                 text,
  cancelamento_data             timestamp(0),
  cancelamento_motivo           varchar(255),
  cancelamento_user             varchar(30),
  cancelamento_protocolo        varchar(20),
  situacao_ws_offline           varchar(1),
  resolver_contingencia_offline integer DEFAULT 0,
  log_operacao_venda            text,
  log_operacao_envio            varchar(4000),
  criacao_data                  timestamp(0) DEFAULT LOCALTIMESTAMP(0),
  criacao_user                  varchar(30)
);
CREATE INDEX cupom_pdv ON erp_pdv.cupom (sequencial_pdv);
