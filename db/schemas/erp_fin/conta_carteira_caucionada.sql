-- Pledged (caucionada) collection of a bank account: credit days per carteira.
CREATE SEQUENCE erp_fin.sq_conta_carteira_caucionada;
CREATE TABLE erp_fin.conta_carteira_caucionada (
  id_conta_carteira_caucionada integer PRIMARY KEY,
  sequencial_conta_corrente    integer NOT NULL,
  numero_carteira              integer,
  dias_credito                 integer DEFAULT 0
);
