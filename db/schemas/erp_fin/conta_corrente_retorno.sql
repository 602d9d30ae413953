-- Liquidation parameters of a bank account per carteira (return processing).
CREATE SEQUENCE erp_fin.sq_conta_corrente_retorno;
CREATE TABLE erp_fin.conta_corrente_retorno (
  id_conta_corrente_retorno    integer PRIMARY KEY,
  sequencial_conta_corrente    integer NOT NULL,
  criterio_carteira            varchar(1) DEFAULT 'T',   -- 'T' title's carteira, 'B' bank's
  codigo_carteira_banco        varchar(10),
  codigo_carteira              integer,
  codigo_tipo_baixa            integer,
  sequencial_conta_liquidacao  integer,
  codigo_historico_bancario    integer
);
