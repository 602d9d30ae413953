-- Outgoing invoices.
CREATE TABLE erp_mat.nota_saida (
  sequencial_nota_saida bigint PRIMARY KEY,
  codigo_empresa        integer,
  numero_nota           integer,
  id_nota_fiscal        bigint,             -- its electronic document (erp_nfe.nota_fiscal)
  sequencial_pedido     bigint,
  situacao              varchar(1),            -- "C" cancelled
  nota_saida            integer,            -- the invoice number of the manual generation
  especie               varchar(5),
  serie                 varchar(3),
  data_emissao          timestamp(0),
  data_saida            timestamp(0),
  sequencial_romaneio   bigint,
  codigo_cliente        integer,
  sequencial_categoria_pedido integer,
  sequencial_transportadora integer,
  tipo_frete            varchar(1),
  frete                 numeric,
  total_produtos        numeric,
  valor_total           numeric,
  peso_bruto            numeric,
  peso_liquido          numeric,
  quantidade_volumes    numeric,
  especie_volumes       varchar(30),
  marca                 varchar(30),
  origem                varchar(1),           -- 'F' billing of a load list, 'M' stand-alone
  valor_produtos        numeric(15,2),
  usuario_criacao       varchar(30),
  observacoes                   varchar(4000),
  observacoes_corpo             varchar(4000),
  selo_fiscal                   varchar(20),
  sequencial_condicao_pagamento integer,
  aliquota_frete                numeric,
  selo_fiscal_numero            varchar(10),
  selo_fiscal_digito            varchar(2),
  selo_fiscal_serie             varchar(5),
  observacoes_livros_fiscais    varchar(500),
  desconto                      numeric,
  id_propriedade_rural          bigint,   -- the client's rural property it is delivered to (erp_coop.propriedade_rural)
  base_icms                     numeric(15,2),   -- sums of the items' taxation
  valor_icms                    numeric(15,2),
  valor_icms_st_antecipado      numeric(15,2),   -- ICMS-ST paid in advance; its title is named "ICMS Antecipado / "
  -- stand-alone invoices (origem 'M')
  codigo_fornecedor             integer,
  uf                            varchar(2),
  numero_complemento            integer,
  codigo_indice                 integer,
  despesas_acessorias           numeric,
  desconto_valor                numeric,
  valor_ipi                     numeric,
  valor_icms_st                 numeric,
  id_especie_cobranca           integer,
  observacoes_adicionais        varchar(4000),
  placa_veiculo                 varchar(8),
  uf_placa                      varchar(2),
  id_pesagem                    bigint,
  sequencial_porto              integer,
  nota_manual                   integer DEFAULT 0,
  finalidade_emissao            varchar(1),
  id_nota_fiscal_referencia     bigint,
  sequencial_pdv                integer,
  numero_cupom_fiscal           integer,
  data_emissao_cupom_fiscal     timestamp(0),
  id_cupom                      bigint,
  chave_acesso_nfe              varchar(44),
  codigo_atividade_servico      varchar(20),
  sequencial_lancamento         bigint,
  prorrogacao_vencimento        integer DEFAULT 0,
  sequencial_tipo_transferencia integer,
  numero_livros                 integer,
  codigo_empresa_origem         integer,
  sequencial_display            integer,
  data_cancelamento             timestamp(0),
  usuario_cancelamento          varchar(30),
  especie_referenciada          varchar(5),     -- the invoice a complementary or adjusting invoice refers to
  serie_referenciada            varchar(5),
  numero_nota_referenciada      bigint,
  data_emissao_referenciada     timestamp(0),
  valida_cfop                   integer
);
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_nota_saida;
CREATE INDEX IF NOT EXISTS nota_saida_romaneio ON erp_mat.nota_saida (sequencial_romaneio);
CREATE INDEX IF NOT EXISTS nota_saida_pedido ON erp_mat.nota_saida (sequencial_pedido);
-- An invoice number is given once per company and series, whatever made the invoice.
CREATE UNIQUE INDEX IF NOT EXISTS nota_saida_numero ON erp_mat.nota_saida (codigo_empresa, serie, nota_saida);
CREATE INDEX IF NOT EXISTS nota_saida_avulsa_lista ON erp_mat.nota_saida (codigo_empresa, data_emissao DESC, nota_saida DESC)
  WHERE origem = 'M';
-- The receivables list's search by invoice number compares the number as the typed value, a
-- numeric: the index is on that expression, so any operator reads only the invoices it keeps.
CREATE INDEX IF NOT EXISTS nota_saida_numero_nota ON erp_mat.nota_saida ((numero_nota::numeric));
