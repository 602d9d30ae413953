-- The cancellations (event 110111) of suppliers' NF-e and CT-e that reached the company as files of
-- their own, as the XML import read them. Confirmed by the tax authority's key query (conferido 1),
-- a document of a key here is not owed and is not imported, and an incoming invoice of the key is
-- shown as cancelled by its issuer; only informed by the file (conferido 0, the company asks no
-- key query), the invoice is imported and held open for the clerk, shown as such.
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
  conferido             integer NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_empresa, chave_acesso)
);
