-- Point-of-sale parameters per company: the electronic-document service (EDOC_*), the layout
-- versions, the environment, the technical responsible and the SAT settings. EDOC_SENHA is a
-- secret: never logged or shown.
CREATE TABLE erp_pdv.parametros (
  codigo_empresa              integer PRIMARY KEY,
  edoc_host                   varchar(100),
  edoc_porta                  varchar(10),
  edoc_grupo                  varchar(60),
  edoc_usuario                varchar(60),
  edoc_senha                  varchar(60),
  edoc_delimitador            varchar(5),
  edoc_serie_scan             varchar(3),
  edoc_motivos_contingencia   varchar(2000),
  versao_xml_nfce             varchar(5),
  versao_xml                  varchar(5),
  identificacao_ambiente_nfce integer DEFAULT 2,  -- 1 production, 2 homologation
  impressoras_edoc            varchar(400),
  cnpj_resp_tecnico           varchar(14),
  nome_resp_tecnico           varchar(60),
  email_resp_tecnico          varchar(100),
  fone_resp_tecnico           varchar(14),
  sat_delimitador             varchar(5),
  cnpj_software_house         varchar(14),
  sat_id_modelo_documento     integer
);
