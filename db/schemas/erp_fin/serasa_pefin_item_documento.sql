-- The receivable titles an item of a credit-bureau communication covers.
CREATE SEQUENCE erp_fin.sq_serasa_pefin_item_documento;
CREATE TABLE erp_fin.serasa_pefin_item_documento (
  id_serasa_pefin_item_documento bigint PRIMARY KEY,
  id_serasa_pefin_item           bigint NOT NULL,
  sequencial_titulo_receber      bigint NOT NULL
);
CREATE INDEX serasa_pefin_item_documento_item ON erp_fin.serasa_pefin_item_documento (id_serasa_pefin_item);
CREATE INDEX serasa_pefin_item_documento_titulo ON erp_fin.serasa_pefin_item_documento (sequencial_titulo_receber);
