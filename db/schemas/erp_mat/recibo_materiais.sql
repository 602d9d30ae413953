-- What the materials receipt of an incoming invoice reads: the quantity the receiver counted per
-- item, the approval level of a purchase order (N normal, E special) and the users of each level,
-- and the buyer who executed each order item.
ALTER TABLE erp_mat.item_entrada ADD COLUMN IF NOT EXISTS quantidade_conferida numeric;
ALTER TABLE erp_mat.ordem_compra
  ADD COLUMN IF NOT EXISTS tipo_alcada       varchar(1),
  ADD COLUMN IF NOT EXISTS sequencial_alcada integer;
ALTER TABLE erp_mat.item_compra ADD COLUMN IF NOT EXISTS usuario varchar(30);
CREATE TABLE IF NOT EXISTS erp_mat.usuario_alcada (
  sequencial_alcada integer NOT NULL,
  codigo_usuario    varchar(30) NOT NULL,
  PRIMARY KEY (sequencial_alcada, codigo_usuario)
);
CREATE TABLE IF NOT EXISTS erp_mat.usuario_alcada_especial (
  sequencial_alcada_especial integer NOT NULL,
  codigo_usuario             varchar(30) NOT NULL,
  PRIMARY KEY (sequencial_alcada_especial, codigo_usuario)
);
