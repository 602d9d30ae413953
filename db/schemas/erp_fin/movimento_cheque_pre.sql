-- Movements of a post-dated cheque. TIPO 2 is a return by the bank, with its reason.
CREATE SEQUENCE erp_fin.sq_movimento_cheque_pre;
CREATE TABLE erp_fin.movimento_cheque_pre (
  id_movimento_cheque_pre  bigint PRIMARY KEY,
  sequencial_cheque_pre    bigint NOT NULL,
  tipo                     integer NOT NULL,
  data                     timestamp(0),
  codigo_motivo_devolucao  integer,
  usuario                  varchar(30)
);
CREATE INDEX movimento_cheque_pre_cheque ON erp_fin.movimento_cheque_pre (sequencial_cheque_pre);
