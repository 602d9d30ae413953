-- A receipt's own key and who wrote it (the settlement of a collection return ties its rebate
-- instructions to the receipt).
CREATE SEQUENCE erp_fin.sq_receb_titulo;
ALTER TABLE erp_fin.recebimento_titulo
  ADD COLUMN IF NOT EXISTS id_recebimento_titulo bigint,
  ADD COLUMN IF NOT EXISTS usuario varchar(30);
CREATE UNIQUE INDEX recebimento_titulo_id ON erp_fin.recebimento_titulo (id_recebimento_titulo);
