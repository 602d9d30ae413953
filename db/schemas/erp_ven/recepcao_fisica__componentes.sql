-- What the physical reception of an incoming invoice counted per product: the materials received
-- with a reception (by the invoice's number and series), the products received from a supplier
-- (with the product they came as, when relabelled), the batches returned for an occurrence report,
-- and the shipped pieces of an order item (for re-invoiced reports).
CREATE TABLE IF NOT EXISTS erp_ven.item_recepcao_material (
  id_item_recepcao_material bigint PRIMARY KEY,
  id_recepcao_produto       bigint NOT NULL,
  sequencial_produto        integer NOT NULL,
  quantidade                numeric(15,4),
  peso                      numeric(15,4)
);
CREATE INDEX IF NOT EXISTS item_recepcao_material_recepcao ON erp_ven.item_recepcao_material (id_recepcao_produto);
ALTER TABLE erp_ven.item_recepcao_produto
  ADD COLUMN IF NOT EXISTS id_recepcao_produto       bigint,
  ADD COLUMN IF NOT EXISTS sequencial_produto        integer,
  ADD COLUMN IF NOT EXISTS sequencial_produto_origem integer,
  ADD COLUMN IF NOT EXISTS quantidade                numeric(15,4),
  ADD COLUMN IF NOT EXISTS peso                      numeric(15,4);
CREATE TABLE IF NOT EXISTS erp_ven.item_lote_devolucao (
  id_item_lote_devolucao         bigint PRIMARY KEY,
  id_lote_devolucao              bigint NOT NULL,
  id_boletim_ocorrencia_dev_item bigint NOT NULL,
  quantidade                     numeric(15,4),
  peso                           numeric(15,4)
);
ALTER TABLE erp_ven.item_pedido ADD COLUMN IF NOT EXISTS quantidade_expedida numeric(15,4);
