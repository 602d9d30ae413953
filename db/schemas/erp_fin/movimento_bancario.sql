-- Bank movements. A supplier-payment cheque is a movement of kind 'CHE' whose documento is '-'
-- until the cheque printing gives it its number.
CREATE SEQUENCE erp_fin.sq_movimento_bancario;
CREATE TABLE erp_fin.movimento_bancario (
  sequencial_movimento_bancario integer PRIMARY KEY,
  sequencial_conta_corrente     integer       NOT NULL,
  codigo_empresa                integer,
  codigo_especie_movimento      varchar(3),
  documento                     varchar(20)   NOT NULL DEFAULT '-',
  nominal                       varchar(60),
  valor                         numeric(15,2) NOT NULL,
  data                          timestamp(0),
  imprime_recibo                integer,
  codigo_empenho                integer,
  situacao                      varchar(1),     -- 'C' reconciled with the statement
  usuario                       varchar(30),
  data_criacao                  timestamp(0),
  codigo_historico              integer,
  origem                        varchar(1)     -- 'R' receipt of receivable titles
);
CREATE INDEX movimento_bancario_conta ON erp_fin.movimento_bancario (sequencial_conta_corrente, codigo_especie_movimento);
-- A cheque number is given once per account (the cheque printing numbers under the account's
-- row lock; this index is the last word).
CREATE UNIQUE INDEX movimento_bancario_cheque ON erp_fin.movimento_bancario (sequencial_conta_corrente, documento)
  WHERE codigo_especie_movimento = 'CHE' AND documento <> '-';
