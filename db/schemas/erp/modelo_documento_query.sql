-- The queries of a document model: PESQUISA 0 (or empty) data queries, 1 lookup queries of the
-- parameter searches; a data query with ID_QUERY_MASTER is a detail of that query.
CREATE TABLE IF NOT EXISTS erp.modelo_documento_query (
  id_modelo_documento_query integer PRIMARY KEY,
  id_modelo_documento       integer NOT NULL,
  nome                      varchar(30),
  comando_sql               text,
  id_query_master           integer,
  pesquisa                  integer
);
