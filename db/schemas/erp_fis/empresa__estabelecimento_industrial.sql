-- ESTABELECIMENTO_INDUSTRIAL: 1 when the company's establishment industrialises what it makes (a
-- meat packer's slaughter and processing): it credits the electricity it buys under contracted
-- demand and the fuel it consumes in its production (LC 87/96 arts. 20 and 33 II b), which an
-- establishment of any other nature does not (0). Null: told by the company's branch of activity
-- (erp_fis.estabelecimento_industrial).
ALTER TABLE erp_fis.empresa ADD COLUMN IF NOT EXISTS estabelecimento_industrial integer;
