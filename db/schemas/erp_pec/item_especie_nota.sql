-- Species items of a cattle entry: one line per kind of animal the packer receives on an own
-- incoming invoice (steers, cows, heifers ...), counted in heads. Its columns are named as the
-- incoming invoice's own items (erp_mat.item_entrada), so that the entry NF-e reads both alike:
-- the material that stands for the species (its description, NCM), the heads and their unit, the
-- price of a head and the line's total, the fiscal operation and the line's ICMS.
CREATE TABLE IF NOT EXISTS erp_pec.item_especie_nota (
  id_item_especie_nota    bigint PRIMARY KEY,
  sequencial_nota_entrada bigint NOT NULL,      -- the incoming invoice (erp_mat.nota_entrada)
  codigo_material         bigint,               -- the species' material
  quantidade              numeric,              -- heads
  unidade_entrada         varchar(6) DEFAULT 'CB',  -- a head (cabeça)
  valor_unitario_item     numeric,              -- price of a head
  valor_total             numeric,
  codigo_operacao         varchar(10),          -- fiscal operation code (CFOP)
  situacao_tributaria     varchar(3),           -- ICMS origin and tax situation (e.g. '000', '051')
  base_calculo_icms       numeric,
  aliquota_icms_nfe       numeric,
  valor_icms_nfe          numeric
);
CREATE INDEX IF NOT EXISTS item_especie_nota_nota ON erp_pec.item_especie_nota (sequencial_nota_entrada);
