-- Statement history codes of a bank: how a text of the bank's statement maps to the history
-- codes used for credits and debits in the reconciliation.
CREATE SEQUENCE erp_fin.sq_histor_conciliacao_extrato;
CREATE TABLE erp_fin.historico_conciliacao_extrato (
  id_histor_conciliacao_extrato integer PRIMARY KEY,
  codigo_banco                  integer NOT NULL,
  historico_correspondente      varchar(100) NOT NULL,
  codigo_historico_bancario     integer,     -- for credits
  codigo_historico_bancario_deb integer,     -- for debits
  atualiza_extrato              integer DEFAULT 1,
  forma_busca_hist_bancario     integer DEFAULT 0   -- 0 exact text, 1 text begins with
);
CREATE INDEX historico_conciliacao_extrato_banco ON erp_fin.historico_conciliacao_extrato (codigo_banco);
