-- NF-e and CT-e of other issuers that the tax authority reports as addressed to a company (the
-- recipient's distribution), with the state of their download and of the recipient's manifestation.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_mde_consultaretorno;
CREATE TABLE IF NOT EXISTS erp_fis.mde_consultaretorno (
  id_mdeconsultaretorno      bigint PRIMARY KEY DEFAULT nextval('erp_fis.sq_mde_consultaretorno'),
  codigo_empresa             integer NOT NULL,
  chave                      varchar(44) NOT NULL,
  serie                      varchar(5),
  nnf                        bigint,
  handle                     varchar(40),
  situacao_nfe               varchar(20),       -- 'AUTORIZADA', 'CANCELADA', ...
  cnpj_emitente              varchar(20),
  nome_emitente              varchar(100),
  valor_total                numeric(15,2),
  dhemi                      timestamp(0),
  tipo_consulta              varchar(3),        -- 'NFE', 'CTE'
  xml_download               varchar(1) NOT NULL DEFAULT 'N',
  xml_exportado              varchar(1) NOT NULL DEFAULT 'N',
  arquivo_xml_invalido       varchar(1) NOT NULL DEFAULT 'N',
  cienciaoperacao_confirmada varchar(1) NOT NULL DEFAULT 'N',
  chave_importadamanual      varchar(1) DEFAULT 'N',
  webservice_retorno         varchar(1000),
  data_hora_criacao          timestamp(0) DEFAULT localtimestamp(0)
);
CREATE UNIQUE INDEX IF NOT EXISTS mde_consultaretorno_chave ON erp_fis.mde_consultaretorno (codigo_empresa, chave);
-- The XML of an addressed document, as downloaded.
CREATE TABLE IF NOT EXISTS erp_fis.mde_xmlnfe (
  chave            varchar(44) PRIMARY KEY,
  arquivo_zip_nome varchar(200),
  arquivo_xml      text
);
