-- The divergences the tax authority reported on the XML of NF-e imported on a day (written by the
-- service's integration), with the authority's text of each code; the import form's report reads them.
CREATE TABLE IF NOT EXISTS erp_mat.divergencias_sefaz (
  codigo_retorno_sefaz varchar(10) PRIMARY KEY,
  descricao_sefaz      varchar(500)
);
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_divergencia_xml;
CREATE TABLE IF NOT EXISTS erp_mat.divergencia_xml (
  id_divergencia_xml   bigint PRIMARY KEY DEFAULT nextval('erp_mat.sq_divergencia_xml'),
  data_importacao      date NOT NULL,
  usuario_importacao   varchar(30),
  chave_nfe            varchar(44),
  codigo_retorno_sefaz varchar(10),
  codigo_empresa       integer NOT NULL
);
CREATE INDEX IF NOT EXISTS divergencia_xml_empresa_data ON erp_mat.divergencia_xml (codigo_empresa, data_importacao);
