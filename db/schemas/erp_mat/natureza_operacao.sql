-- Natures of operation (CFOP).
CREATE TABLE erp_mat.natureza_operacao (
  codigo_natureza_operacao integer NOT NULL,
  tipo_natureza            varchar(2) NOT NULL,
  descricao                varchar(100),
  operacao_st_dief         varchar(10),       -- ST-DIEF operation when there is ST tax
  operacao_st_dief_sem     varchar(10),       -- ST-DIEF operation without ST tax
  remessa_formacao_lote    integer,           -- 1: shipment that forms an export batch
  PRIMARY KEY (codigo_natureza_operacao, tipo_natureza)
);
