-- The stored XML of the NF-e and CT-e addressed to the companies, by access key, and the base
-- folder into which a company's incoming XML are exported.
CREATE TABLE IF NOT EXISTS erp_fis.mde_xmlnfe (
  chave            varchar(44) PRIMARY KEY,
  arquivo_zip_nome varchar(200),
  arquivo_xml      text
);
CREATE TABLE IF NOT EXISTS erp_fis.parametro_livros (
  codigo_empresa integer PRIMARY KEY,
  caminho_base   varchar(500)
);
