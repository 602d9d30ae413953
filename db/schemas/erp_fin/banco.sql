-- Bank register.
CREATE TABLE erp_fin.banco (
  codigo_banco              integer PRIMARY KEY,
  nome                      varchar(60),
  sequencial_conta_corrente integer,  -- the bank's default account
  remessa_pagamento_eletronico  varchar(100),  -- export that writes this bank's payment remittance
  retorno_pagamento_eletronico  varchar(100),  -- export that reads this bank's payment return
  leiaute_pagfor                varchar(20),   -- "CNAB 240", "CNAB 500", ...
  versao_leiaute_arquivo_pagfor varchar(3),    -- file layout version of the remittance header
  densidade_gravacao_pagfor     varchar(5), -- recording density of the remittance header
  banco_correspondente          integer,        -- 1: collects through a correspondent bank
  home_page                 varchar(40),
  codigo_ispb               varchar(8),
  numero_inicial_remessa_pagfor integer,
  tipo_numeracao_boleto     varchar(1),      -- B: our-number sequence per bank, C: per account
  numero_documento_boleto   varchar(1),
  taxa                      numeric(15,2),
  endereco                  varchar(40),
  cidade                    varchar(30),
  cep                       varchar(20),
  procedure_imprime_boleto  varchar(100),
  quantidade_linhas         integer,
  largura                   integer,
  impressao_oitavos         integer,
  digito_impressora_cheque  varchar(2),
  quantidade_cheques        integer,
  linha_valor               integer,
  coluna_valor              integer,
  linha_extenso1            integer,
  coluna_extenso1           integer,
  linha_extenso2            integer,
  coluna_extenso2           integer,
  linha_nominal             integer,
  coluna_nominal            integer,
  linha_data                integer,
  coluna_data               integer,
  linha_ano                 integer,
  coluna_ano                integer,
  ano_quantidade_casas      integer,
  linha_vencimento          integer,
  coluna_vencimento         integer,
  descricao_vencimento      varchar(40),
  coluna_valor_cheque2      integer,
  coluna_extenso1_cheque2   integer,
  coluna_extenso2_cheque2   integer,
  coluna_nominal_cheque2    integer,
  coluna_data_cheque2       integer,
  coluna_ano_cheque2        integer,
  coluna_valor_cheque3      integer,
  coluna_extenso1_cheque3   integer,
  coluna_extenso2_cheque3   integer,
  coluna_nominal_cheque3    integer,
  coluna_data_cheque3       integer,
  coluna_ano_cheque3        integer,
  local_pagamento           varchar(100),  -- place of payment printed on its boletos
  observacao_boleto         varchar(4000), -- observation template of its boletos
  numero_boleto             numeric(20)    -- last our-number drawn, when numbered per bank
);
