-- Approval trail of payable titles: who saw ('V'), approved ('A') or refused ('R') a title, and when.
CREATE SEQUENCE erp_fin.sq_titulo_pagar_aprovacao;
CREATE TABLE erp_fin.titulo_pagar_aprovacao (
  id_titulo_pagar_aprovacao integer PRIMARY KEY DEFAULT nextval('erp_fin.sq_titulo_pagar_aprovacao'),
  sequencial_titulo_pagar   integer NOT NULL,
  tipo                      varchar(1) NOT NULL,
  usuario                   varchar(30),
  data                      timestamp(0)
);
CREATE INDEX titulo_pagar_aprovacao_titulo ON erp_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo);
