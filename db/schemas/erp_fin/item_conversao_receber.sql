-- Titles of a conversion: each item names an origin title (converted) or a destination title
-- (created by the conversion). Items of origin 'B' come from a complementary or substitute boleto.
CREATE SEQUENCE erp_fin.sq_item_conversao_receber;
CREATE TABLE erp_fin.item_conversao_receber (
  sequencial_item_conversao bigint PRIMARY KEY,
  sequencial_conversao      bigint NOT NULL,
  sequencial_titulo_origem  bigint,
  sequencial_titulo_destino bigint,
  origem                    varchar(1)
);
CREATE INDEX item_conversao_receber_conversao ON erp_fin.item_conversao_receber (sequencial_conversao);
