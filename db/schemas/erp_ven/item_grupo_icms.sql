-- ICMS groups by order category and destination region; desconto_suframa is the discount of a
-- free-trade-zone client.
CREATE TABLE erp_ven.item_grupo_icms (
  sequencial_categoria_pedido integer,
  codigo_regiao_uf            varchar(10),
  desconto_suframa            numeric,
  sequencial_grupo_icms       integer,   -- the products' ICMS group,
  codigo_situacao_tributaria  varchar(3),
  codigo_natureza_operacao    numeric,
  id_grupo_icms               integer,     -- the products' ICMS group
  situacao_tributaria         varchar(3),  -- '060': ICMS charged before by substitution
  calcula_icmsst_retido_ant   integer,      -- 1: the invoice computes the ICMS-ST retained before
  aliquota_icms               numeric,
  aliquota_reducao            numeric,
  -- ICMS substitution: the base is the value raised by the margin, lowered by the substitution
  -- reduction and the proportional annulment; the tax is that base at the internal rate less
  -- the item's own ICMS. No margin: no substitution.
  margem_substituicao         numeric,
  reducao_substituicao        numeric,
  anulacao_proporcional       numeric,
  aliquota_icms_interna       numeric,
  observacao                  varchar(500)   -- printed in the invoice's observations
);
