-- Kinds of relationship a business partner may have with the company (client, supplier, rural
-- producer, ...), by code.
CREATE TABLE erp_ven.tipo_entidade (
  id_tipo_entidade integer PRIMARY KEY,
  codigo           integer NOT NULL,
  descricao        varchar(60)
);
