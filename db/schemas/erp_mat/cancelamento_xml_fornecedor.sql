-- The cancellations (event 110111) of suppliers' NF-e and CT-e that reached the company as files of
-- their own, as the XML import read them: a document of a key here is not owed and is not imported,
-- and an incoming invoice of the key is shown as cancelled by its issuer.
CREATE TABLE erp_mat.cancelamento_xml_fornecedor (
  codigo_empresa        integer NOT NULL,
  chave_acesso          varchar(44) NOT NULL,
  data_evento           varchar(30),
  protocolo_autorizacao varchar(20),
  protocolo_evento      varchar(20),
  justificativa         varchar(255),
  arquivo_xml           text,
  data_leitura          timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario               varchar(30),
  PRIMARY KEY (codigo_empresa, chave_acesso)
);
