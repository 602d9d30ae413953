-- Fiscal benefits of a row of an ICMS group: 'CP' presumed credit (per company and state, with
-- the adjustment codes, history and observation of the apuration) and 'ID' ICMS relief (its rate,
-- base reduction and, under the state resolution 33, the adjustment code of the relieved ICMS).
CREATE TABLE erp_ven.grupo_icms_beneficio_fiscal (
  id_grupo_icms_beneficio_fiscal integer PRIMARY KEY,
  sequencial_item_grupo_icms     integer NOT NULL,
  beneficio_fiscal               varchar(2) NOT NULL,
  codigo_empresa                 integer,
  uf                             varchar(2),
  aliquota                       numeric,
  aliquota_retencao              numeric,
  aliquota_custo_icms            numeric,
  decreto                        varchar(100),
  codigo_ajuste                  varchar(10),
  codigo_ajuste_apuracao         varchar(10),
  id_historico_icms              integer,
  observacao                     varchar(500),
  gerar_titulo_pagar_retencao    integer,
  possui_resolucao_sefaz_33      integer,
  aliquota_beneficio_fiscal      numeric,
  reducao_beneficio_fiscal       numeric
);
CREATE INDEX grupo_icms_beneficio_fiscal_item ON erp_ven.grupo_icms_beneficio_fiscal (sequencial_item_grupo_icms);
