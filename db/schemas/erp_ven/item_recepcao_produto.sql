-- Items of products received from another plant, with the slaughter date and SIF of their raw
-- material.
CREATE TABLE IF NOT EXISTS erp_ven.item_recepcao_produto (
  id_item_recepcao_produto bigint PRIMARY KEY,
  data_abate               timestamp(0),
  sif                      varchar(10)
);
