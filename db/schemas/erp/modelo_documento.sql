-- Document models (contracts, declarations, terms): TIPO "R" a report template, any other value
-- an office document (OpenDocument text) whose "<<COLUMN>>" marks take the values of the model's
-- data queries; NOME_ARQUIVO is the file name the document is written under.
CREATE SEQUENCE IF NOT EXISTS erp.sq_modelo_documento;
CREATE TABLE IF NOT EXISTS erp.modelo_documento (
  id_modelo_documento      integer PRIMARY KEY,
  descricao                varchar(100),
  tipo                     varchar(1),
  nome_arquivo             varchar(100),
  modelo                   bytea,
  id_grupo_documento_pasta integer
);
