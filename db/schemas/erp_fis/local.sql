-- Places where assets are kept, optionally tied to a cost object.
CREATE TABLE erp_fis.local (
  id_local            integer PRIMARY KEY,
  descricao           varchar(100),
  codigo_objeto_custo integer        -- erp_ger.objeto_custo; empty: any cost object
);
