-- Settlement types.
CREATE TABLE erp_fin.tipo_baixa (
  codigo_tipo_baixa integer PRIMARY KEY,
  descricao         varchar(60),
  tipo              varchar(1),       -- B bank, C cheque, V conversion, D cash, F payroll, N cancellation
  receber           integer,
  pagar             integer,          -- 1: a settlement type of payable titles
  sequencial_conta_corrente integer,
  permite_alterar_conta     integer,
  codigo_historico_bancario integer,
  permite_alterar_historico integer
);
