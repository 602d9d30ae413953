-- Bank accounts.
CREATE TABLE erp_fin.conta_corrente (
  sequencial_conta_corrente integer PRIMARY KEY,
  numero_conta              varchar(20),
  digito                    varchar(2),
  codigo_banco              integer,
  codigo_agencia            varchar(10),
  codigo_empresa            integer,
  descricao                 varchar(60),
  nome                      varchar(60),
  seq_conta_correspondente  integer,     -- account at the correspondent bank
  ativa                     varchar(1),
  codigo_cedente            varchar(20),   -- beneficiary code at the bank (boletos)
  digito_cedente            varchar(2),
  codigo_empresa_banco      varchar(20),   -- agreement (convênio) or company code at the bank
  carteira_cobranca         varchar(5),    -- wallet printed on the boleto
  nosso_numero_ini          numeric,       -- our-number range of the account
  nosso_numero_fim          numeric,
  aceite_cobranca           varchar(1),
  tipo_remessa              varchar(2),    -- "PM"/"PA": boletos registered through the boleto web API
  utiliza_observacao_boleto integer,       -- 1: its own boleto observation instead of the bank's
  observacao_boleto         varchar(4000),
  gerar_obs_padrao_variaveis integer,      -- 1: variables become whole sentences
  id_conta_plugboleto       varchar(60)    -- the account's id at the boleto web API
);
