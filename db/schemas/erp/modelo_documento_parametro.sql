-- The parameters of a document model: NOME is the query parameter's name; TIPO "Caracter",
-- "Numérico", "Data" or "Lista de Valores"; ORDEM the display order and the key list of a list
-- parameter; PARAMETRO_INTERNO 1 hides it.
CREATE TABLE IF NOT EXISTS erp.modelo_documento_parametro (
  id_modelo_documento       integer NOT NULL,
  nome                      varchar(30) NOT NULL,
  label                     varchar(60),
  tipo                      varchar(20),
  tamanho                   integer,
  ordem                     integer,
  valor_default             varchar(200),
  pesquisa_descricao        integer,
  parametro_interno         integer,
  id_modelo_documento_query integer,
  PRIMARY KEY (id_modelo_documento, nome)
);
