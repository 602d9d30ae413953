-- Finance parameters per company.
CREATE TABLE erp_fin.parametros (
  codigo_empresa              integer PRIMARY KEY,
  codigo_especie_cobranca     integer,         -- 0: the company does not collect by species
  juros_mora                  numeric,
  obrig_aprov_receber_manuais integer,         -- 1: manual receivable titles need approval
  obrigatorio_objeto_custo    integer,         -- 1: titles need a cost object
  separador_sufixo_parcela    varchar(1),       -- separator before the instalment number
  imprime_boleto_laser          integer,
  imprime_comprovante_entrega   integer DEFAULT 0,
  enviar_email_boleto           integer DEFAULT 0,
  id_auto_texto                 integer,
  banco_padrao                  integer,
  codigo_historico              integer,
  sequencial_conta_corrente     integer,
  codigo_tipo_baixa             integer,
  diretorio_remessa             varchar(260),
  diretorio_retorno             varchar(260),
  tipo_desconto_cobranca        varchar(1),   -- 'N', 'D', 'I', 'P'
  tipo_acrescimo_cobranca       varchar(1),   -- 'T', 'N', 'A'
  instrucao_abatimento_cobranca integer,
  parametros_cob_bloqueados     integer DEFAULT 0,
  n_prefixo_homolog             varchar(10),
  codigo_cliente_homolog        integer,
  codigo_agente_homolog         integer,
  codigo_moeda_homolog          integer,
  conta_contabil_homolog        varchar(30),
  qt_titulos_homolog            integer,
  imprimir_valor_extenso      integer,         -- cheques: not 0 repeats the value before the words
  altera_titulo_pagar         integer DEFAULT 0,  -- not 0: seen or approved payable titles may be altered
  dias_vencimento_futuro_pagar integer DEFAULT 0, -- > 0: longest term from issue to due date of a payable title
  codigo_empresa_local_tit_pagar integer,       -- default local company of new payable titles
  dias_minimo_vencimento      integer DEFAULT 0,  -- > 0: shortest term from issue to due date of a payable title
  id_parametro                integer,             -- key of the commitment parameters (parametros_empenho)
  rec_acrescimo1 integer,
  rec_acrescimo2 integer,
  rec_desconto1 integer,
  rec_desconto2 integer,
  rec_acrescimo1_multa integer,
  rec_acrescimo2_multa integer,
  rec_acrescimo1_mora integer,
  rec_acrescimo2_mora integer,
  rec_desconto1_desconto_ate integer,
  rec_desconto2_desconto_ate integer,
  rec_desconto1_abatimento integer,
  rec_desconto2_abatimento integer,
  rec_acrescimo1_permite_conta integer,
  rec_acrescimo2_permite_conta integer,
  rec_desconto1_permite_conta integer,
  rec_desconto2_permite_conta integer,
  rec_acrescimo1_permite_valor integer,
  rec_acrescimo2_permite_valor integer,
  rec_desconto1_permite_valor integer,
  rec_desconto2_permite_valor integer,
  sequencial_especie_cheque   integer   -- title species of the post-dated cheques of a settlement
);
