-- Freight price codes of a company: destination text, kind of freight and price per tonne.
CREATE TABLE erp_pec.preco_frete (
  id_preco_frete     bigint PRIMARY KEY,
  codigo_empresa     integer NOT NULL,
  complemento_cidade varchar(100),
  tipo_frete         integer,       -- 1 meat, 2 flour, 3 tallow
  valor_frete        numeric,       -- per tonne
  valor_pedagio      numeric
);
