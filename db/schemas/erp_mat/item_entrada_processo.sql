-- Administrative or judicial processes under which part of an incoming item's social-security
-- retention is not withheld: per item and kind (P principal, A additional) the suspension applied
-- and the amount not withheld.
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_item_entrada_processo;
CREATE TABLE IF NOT EXISTS erp_mat.item_entrada_processo (
  id_item_entrada_processo    bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_item_entrada_processo'),
  sequencial_item_entrada     bigint NOT NULL,
  tipo                        varchar(1) NOT NULL,
  id_reinf_processo_suspensao bigint,
  valor                       numeric
);
CREATE INDEX IF NOT EXISTS item_entrada_processo_item ON erp_mat.item_entrada_processo (sequencial_item_entrada, tipo);
