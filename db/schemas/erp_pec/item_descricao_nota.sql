-- Description lines of a cattle entry: items typed as text (no material) on an own incoming
-- invoice — animals or charges the species items do not name. Its columns are named as the
-- incoming invoice's own items (erp_mat.item_entrada): the text is the line's product, its fiscal
-- classification gives the NCM, then quantity, unit, unit price, total, fiscal operation and ICMS.
CREATE TABLE IF NOT EXISTS erp_pec.item_descricao_nota (
  id_item_descricao_nota  bigint PRIMARY KEY,
  sequencial_nota_entrada bigint NOT NULL,      -- the incoming invoice (erp_mat.nota_entrada)
  detalhes                varchar(120),         -- the line's text
  id_classificacao_fiscal integer,              -- erp_fis.classificacao_fiscal (NCM)
  quantidade              numeric,
  unidade_entrada         varchar(6),
  valor_unitario_item     numeric,
  valor_total             numeric,
  codigo_operacao         varchar(10),          -- fiscal operation code (CFOP)
  situacao_tributaria     varchar(3),           -- ICMS origin and tax situation
  base_calculo_icms       numeric,
  aliquota_icms_nfe       numeric,
  valor_icms_nfe          numeric
);
CREATE INDEX IF NOT EXISTS item_descricao_nota_nota ON erp_pec.item_descricao_nota (sequencial_nota_entrada);
