-- Items of incoming invoices.
CREATE TABLE erp_mat.item_entrada (
  sequencial_item_entrada bigint PRIMARY KEY,
  sequencial_nota_entrada bigint NOT NULL,
  valor_total             numeric,            -- merchandise value of the item
  desconto_nota           numeric,            -- the item's share of the invoice discount
  despesas_acessorias     numeric,            -- the item's share of the invoice expenses
  codigo_material         bigint,
  quantidade              numeric,
  codigo_operacao         varchar(10),         -- fiscal operation code (CFOP)
  valor_icms_st_retido    numeric,            -- ICMS-ST retained by the supplier
  base_icms_st_retido     numeric
);
CREATE INDEX item_entrada_nota ON erp_mat.item_entrada (sequencial_nota_entrada);
