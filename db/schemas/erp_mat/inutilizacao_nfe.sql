-- NF-e numbers voided or reserved. A number reserved for an order is one row with equal initial
-- and final number and the order's key.
CREATE SEQUENCE erp_mat.sq_inutilizacao_nfe;
CREATE TABLE erp_mat.inutilizacao_nfe (
  id_inutilizacao_nfe bigint PRIMARY KEY,
  serie               varchar(3),
  numero_inicial      integer,
  numero_final        integer,
  motivo              varchar(255),
  usuario_criacao     varchar(30),
  data_criacao        timestamp(0),
  codigo_empresa      integer,
  sequencial_pedido   bigint
);
CREATE INDEX inutilizacao_nfe_pedido ON erp_mat.inutilizacao_nfe (sequencial_pedido);
