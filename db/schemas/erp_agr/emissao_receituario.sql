-- Prescriptions issued for the items of outgoing invoices (erp_agr.pkg_emissao_receituario).
CREATE SEQUENCE erp_agr.sq_emissao_receituario;
CREATE SEQUENCE erp_agr.sq_numero_receita;
CREATE TABLE erp_agr.emissao_receituario (
  id_emissao_receituario bigint PRIMARY KEY DEFAULT nextval('erp_agr.sq_emissao_receituario'),
  numero_receita         bigint NOT NULL DEFAULT nextval('erp_agr.sq_numero_receita'),
  id_receituario         bigint NOT NULL,
  id_item_saida_produto  bigint NOT NULL,
  id_agronomo            bigint NOT NULL,
  id_agronomo_art        bigint,
  data_emissao           timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX emissao_receituario_item ON erp_agr.emissao_receituario (id_item_saida_produto);
