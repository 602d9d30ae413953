-- Which cheques paid which title of a cheque settlement: one row per (receipt, cheque) pair.
CREATE SEQUENCE erp_fin.sq_link_recebimento_cheque;
CREATE TABLE erp_fin.link_recebimento_cheque (
  id_link_recebimento_cheque   bigint PRIMARY KEY,
  id_recebimento_titulo_cheque bigint NOT NULL,
  sequencial_cheque_pre        bigint NOT NULL
);
CREATE INDEX link_recebimento_cheque_recebimento ON erp_fin.link_recebimento_cheque (id_recebimento_titulo_cheque);
CREATE INDEX link_recebimento_cheque_cheque ON erp_fin.link_recebimento_cheque (sequencial_cheque_pre);
