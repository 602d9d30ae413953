-- What the electronic document of an invoice carries for its NF-e text and its state at the
-- electronic-document service (added to the table of the same name). The recipient, carrier and
-- totals are the invoice's fiscal snapshot, written by billing, stand-alone and incoming invoices.
ALTER TABLE erp_nfe.nota_fiscal
  ADD COLUMN IF NOT EXISTS codigo_empresa         integer,
  ADD COLUMN IF NOT EXISTS chave_acesso           varchar(44),
  ADD COLUMN IF NOT EXISTS senha_chave_acesso     varchar(8),     -- cNF of the key; null: the id
  ADD COLUMN IF NOT EXISTS numero_protocolo       varchar(20),
  ADD COLUMN IF NOT EXISTS data_autorizacao       timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_transmissao    varchar(30),
  ADD COLUMN IF NOT EXISTS arquivo_nfe            text,           -- the authorised XML
  ADD COLUMN IF NOT EXISTS arquivo_tx2            text COMPRESSION lz4,  -- the last TX2 text written (large: compressed fast)
  ADD COLUMN IF NOT EXISTS data_criacao           timestamp(0) DEFAULT localtimestamp,
  ADD COLUMN IF NOT EXISTS natureza_operacao      varchar(60),
  ADD COLUMN IF NOT EXISTS finalidade             integer DEFAULT 1,   -- finNFe: 1 normal, 2 complementary, 3 adjustment, 4 return
  ADD COLUMN IF NOT EXISTS forma_pagamento        integer,             -- indPag of the 3.x layout
  ADD COLUMN IF NOT EXISTS origem                 varchar(3),          -- 'F' billed load list, 'A' loose, 'ES' incoming,
                                                                       -- 'FE'/'FEA'/'FEM' cattle entry, 'DE'/'DS' returns
  ADD COLUMN IF NOT EXISTS data_saida_entrada     timestamp(0),
  ADD COLUMN IF NOT EXISTS categoria              integer,             -- order category (erp_ven.categoria_pedido)
  ADD COLUMN IF NOT EXISTS utiliza_intermediador  integer,
  ADD COLUMN IF NOT EXISTS forma_pgto_sefaz       varchar(2),
  ADD COLUMN IF NOT EXISTS desc_meio_pagamento_sefaz varchar(60),
  ADD COLUMN IF NOT EXISTS justificativa_contingencia varchar(256),
  ADD COLUMN IF NOT EXISTS data_contingencia      timestamp(0),
  -- recipient
  ADD COLUMN IF NOT EXISTS codigo_cliente         integer,
  ADD COLUMN IF NOT EXISTS dest_documento         varchar(20),   -- CNPJ, CPF or a foreign id (state "EX")
  ADD COLUMN IF NOT EXISTS dest_ie                varchar(20),
  ADD COLUMN IF NOT EXISTS dest_ind_ie            integer,       -- indIEDest: 1, 2 or 9
  ADD COLUMN IF NOT EXISTS dest_logradouro        varchar(60),
  ADD COLUMN IF NOT EXISTS dest_numero            varchar(60),
  ADD COLUMN IF NOT EXISTS dest_complemento       varchar(60),
  ADD COLUMN IF NOT EXISTS dest_bairro            varchar(60),
  ADD COLUMN IF NOT EXISTS dest_codigo_municipio  varchar(7),
  ADD COLUMN IF NOT EXISTS dest_municipio         varchar(60),
  ADD COLUMN IF NOT EXISTS dest_uf                varchar(2),
  ADD COLUMN IF NOT EXISTS dest_cep               varchar(8),
  ADD COLUMN IF NOT EXISTS dest_codigo_pais       varchar(4),
  ADD COLUMN IF NOT EXISTS dest_pais              varchar(60),
  ADD COLUMN IF NOT EXISTS dest_fone              varchar(14),
  ADD COLUMN IF NOT EXISTS dest_suframa           varchar(9),
  ADD COLUMN IF NOT EXISTS id_entidade_dest       bigint,
  -- carrier
  ADD COLUMN IF NOT EXISTS modalidade_frete       integer,
  ADD COLUMN IF NOT EXISTS id_entidade_transp     bigint,
  ADD COLUMN IF NOT EXISTS transp_documento       varchar(14),
  ADD COLUMN IF NOT EXISTS transp_nome            varchar(60),
  ADD COLUMN IF NOT EXISTS transp_ie              varchar(20),
  ADD COLUMN IF NOT EXISTS transp_endereco        varchar(60),
  ADD COLUMN IF NOT EXISTS transp_municipio       varchar(60),
  ADD COLUMN IF NOT EXISTS transp_uf              varchar(2),
  ADD COLUMN IF NOT EXISTS placa                  varchar(8),
  ADD COLUMN IF NOT EXISTS uf_placa               varchar(2),
  ADD COLUMN IF NOT EXISTS rntc                   varchar(20),
  ADD COLUMN IF NOT EXISTS placa_reboque          varchar(8),
  ADD COLUMN IF NOT EXISTS quantidade_volumes     numeric,
  ADD COLUMN IF NOT EXISTS especie_volumes        varchar(60),
  ADD COLUMN IF NOT EXISTS marca_volumes          varchar(60),
  ADD COLUMN IF NOT EXISTS peso_liquido           numeric(15,3),
  ADD COLUMN IF NOT EXISTS peso_bruto             numeric(15,3),
  ADD COLUMN IF NOT EXISTS numero_lacre           varchar(60),
  -- totals
  ADD COLUMN IF NOT EXISTS base_icms              numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_icms             numeric(15,2),  -- with the poverty fund (FCP)
  ADD COLUMN IF NOT EXISTS valor_icms_desonerado  numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_fcp              numeric(15,2),
  ADD COLUMN IF NOT EXISTS base_icms_st           numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_icms_st          numeric(15,2),  -- with FCP-ST and retained FCP-ST
  ADD COLUMN IF NOT EXISTS valor_fcp_st           numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_fcp_st_ret       numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_produtos         numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_frete            numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_seguro           numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_desconto         numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_ii               numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_ipi              numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_pis              numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_cofins           numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_outros           numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_total            numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_tot_trib         numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_icms_inter_uf_destino numeric(15,2),  -- interstate destination ICMS (DIFAL)
  ADD COLUMN IF NOT EXISTS valor_fcp_uf_destino   numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_icms_uf_remetente numeric(15,2),
  -- ICMS retained on the transport
  ADD COLUMN IF NOT EXISTS ret_valor_servico      numeric(15,2),
  ADD COLUMN IF NOT EXISTS ret_base               numeric(15,2),
  ADD COLUMN IF NOT EXISTS ret_aliquota           numeric(7,4),
  ADD COLUMN IF NOT EXISTS ret_valor              numeric(15,2),
  ADD COLUMN IF NOT EXISTS ret_cfop               varchar(4),
  ADD COLUMN IF NOT EXISTS informacoes_complementares varchar(4000),
  ADD COLUMN IF NOT EXISTS visualizar             integer DEFAULT 1;
CREATE INDEX IF NOT EXISTS nota_fiscal_chave ON erp_nfe.nota_fiscal (chave_acesso);
CREATE SEQUENCE IF NOT EXISTS erp_nfe.sq_numero_lote;
CREATE SEQUENCE IF NOT EXISTS erp_nfe.sq_nota_fiscal START 900000;
