-- Crops (an order item records the crop its product is bought for).
CREATE TABLE erp_agr.cultura (
  id_cultura integer PRIMARY KEY,
  descricao  varchar(60) NOT NULL
);
