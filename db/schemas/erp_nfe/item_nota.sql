-- Items of the electronic document of an invoice, with the fiscal data its NF-e text carries
-- (product, quantities, values and every tax group). Written by billing, stand-alone and
-- incoming invoices; read through erp_nfe.vw_item_nfe2.
CREATE TABLE erp_nfe.item_nota (
  id_item_nota          bigint PRIMARY KEY,
  id_nota_fiscal        bigint NOT NULL,
  numero_item           integer NOT NULL,       -- order of the items in the document
  sequencial_produto    bigint,
  codigo_produto        varchar(60) NOT NULL,
  descricao             varchar(120) NOT NULL,
  codigo_produto_cliente varchar(60),           -- the customer's own code of the product
  ncm                   varchar(8),
  cest                  varchar(7),
  cbenef                varchar(10),
  cfop                  varchar(4),
  ean                   varchar(14),
  dun_comercial         varchar(14),             -- commercial DUN-14 of the package
  codigo_barras         varchar(30),
  unidade_medida        varchar(6),
  unidade_comercial     varchar(6),
  unidade_tributavel    varchar(6),
  quantidade            numeric(15,4),
  quantidade_comercial  numeric(15,4),
  quantidade_tributavel numeric(15,4),
  valor_unitario        numeric(21,10),
  valor_unitario_comercial numeric(21,10),
  valor_unitario_tributavel numeric(21,10),
  valor_total           numeric(15,2),
  valor_frete           numeric(15,2),
  valor_seguro          numeric(15,2),
  valor_desconto        numeric(15,2),
  desconto_texto        varchar(20),             -- the discount as the loose invoice typed it
  valor_outros          numeric(15,2),
  ind_tot               integer DEFAULT 1,
  info_adicional        varchar(500),
  tipo_devolucao        varchar(1),              -- 'V' a value-only return item
  -- ICMS
  origem                integer DEFAULT 0,
  cst_icms              varchar(3),              -- two-digit CST, or a three-digit CSOSN
  mod_bc                integer,
  base_icms             numeric(15,2),
  aliquota_icms         numeric(7,4),            -- with the FCP rate
  valor_icms            numeric(15,2),           -- with the FCP value
  base_fcp              numeric(15,2),
  aliquota_fcp          numeric(7,4),
  valor_fcp             numeric(15,2),
  mod_bc_st             integer,
  mva_st                numeric(7,4),
  base_icms_st          numeric(15,2),
  aliquota_icms_st      numeric(7,4),            -- with the FCP-ST rate
  valor_icms_st         numeric(15,2),           -- with the FCP-ST value
  base_fcp_st           numeric(15,2),
  aliquota_fcp_st       numeric(7,4),
  valor_fcp_st          numeric(15,2),
  reducao_base          numeric(7,4),
  reducao_base_st       numeric(7,4),
  valor_icms_desonerado numeric(15,2),
  motivo_desoneracao    integer,
  valor_icms_operacao   numeric(15,2),
  percentual_diferimento numeric(7,4),
  valor_icms_diferido   numeric(15,2),
  base_st_retido        numeric(15,2),
  valor_st_retido       numeric(15,2),
  aliquota_st_consumidor numeric(7,4),
  valor_icms_substituto numeric(15,2),
  base_fcp_st_ret       numeric(15,2),
  aliquota_fcp_st_ret   numeric(7,4),
  valor_fcp_st_ret      numeric(15,2),
  aliquota_credito_sn   numeric(7,4),
  valor_credito_sn      numeric(15,2),
  -- IPI, import tax, PIS, COFINS
  ipi_enquadramento     varchar(3),
  cst_ipi               varchar(2),
  tag_ipi               varchar(2),              -- '07': taxed by rate
  base_ipi              numeric(15,2),
  aliquota_ipi          numeric(7,4),
  valor_ipi             numeric(15,2),
  base_ii               numeric(15,2),
  despesas_aduaneiras   numeric(15,2),
  valor_ii              numeric(15,2),
  valor_iof             numeric(15,2),
  cst_pis               varchar(2),
  base_pis              numeric(15,2),
  aliquota_pis          numeric(7,4),
  valor_pis             numeric(15,2),
  cst_cofins            varchar(2),
  base_cofins           numeric(15,2),
  aliquota_cofins       numeric(7,4),
  valor_cofins          numeric(15,2),
  valor_tot_trib        numeric(15,2),
  -- fuel, RECOPI, interstate destination share (DIFAL)
  codigo_anp            bigint,
  descricao_anp         varchar(95),
  uf_consumo            varchar(2),
  nrecopi               varchar(20),
  base_uf_dest          numeric(15,2),
  perc_fcp_uf_dest      numeric(7,4),
  aliquota_interna_uf_dest numeric(7,4),
  aliquota_interestadual numeric(7,4),
  perc_partilha         numeric(7,4),
  valor_fcp_uf_dest     numeric(15,2),
  valor_icms_uf_dest    numeric(15,2),
  valor_icms_uf_remet   numeric(15,2),
  -- the customer's order
  pedido_cliente        varchar(30),
  item_pedido_cliente   integer
);
-- An invoice's items in item order: the NF-e text reads them in this order without sorting them.
DROP INDEX IF EXISTS erp_nfe.item_nota_nota;
CREATE INDEX IF NOT EXISTS item_nota_ordem ON erp_nfe.item_nota (id_nota_fiscal, numero_item, id_item_nota);
-- The items of ICMS situation 900, which the NF-e writer asks about before it writes a document
-- (without it the question reads every item of the invoice).
CREATE INDEX IF NOT EXISTS item_nota_cst900 ON erp_nfe.item_nota (id_nota_fiscal) WHERE trim(cst_icms) = '900';
CREATE SEQUENCE IF NOT EXISTS erp_nfe.sq_item_nota START 900000;
