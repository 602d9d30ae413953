CREATE SEQUENCE erp_fin.sq_item_conversao_receber;
-- Items of a receivable conversion: the title a conversion came from (origem) and the title it
-- produced (destino). Origin 'B': a complementary or substitute boleto.
CREATE TABLE erp_fin.item_conversao_receber (
  id_item_conversao_receber bigint PRIMARY KEY,
  sequencial_titulo_origem  bigint,
  sequencial_titulo_destino bigint,
  origem                    varchar(1),
  valor                     numeric(15,2)
);
CREATE INDEX item_conversao_receber_destino ON erp_fin.item_conversao_receber (sequencial_titulo_destino);
