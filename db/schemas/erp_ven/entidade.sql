-- Business partners (clients, suppliers, staff, representatives) as one register.
CREATE TABLE erp_ven.entidade (
  id_entidade     bigint PRIMARY KEY,
  codigo_entidade integer,
  nome            varchar(100) NOT NULL,
  ativa           integer NOT NULL DEFAULT 1,  -- 1 active, 0 inactive
  fantasia        varchar(100),
  cep             varchar(9),
  cpf_cnpj        varchar(20)
);
CREATE INDEX entidade_codigo ON erp_ven.entidade (codigo_entidade);

-- The lookup dialogs search names by what they contain, begin or end with ("Contendo",
-- "Iniciado", "Finalizado"): Upper(column) LIKE the upper-cased text in their usual case mode, the
-- column as it is in the exact one. A trigram index on each of the two expressions serves those
-- searches without reading the table whole (bitmap scans, so the rows keep the table's order).
CREATE INDEX entidade_nome_pesquisa ON erp_ven.entidade USING gin (upper(nome) public.gin_trgm_ops);
CREATE INDEX entidade_nome_pesquisa_identica ON erp_ven.entidade USING gin (nome public.gin_trgm_ops);
CREATE INDEX entidade_fantasia_pesquisa ON erp_ven.entidade USING gin (upper(fantasia) public.gin_trgm_ops);
CREATE INDEX entidade_fantasia_pesquisa_identica ON erp_ven.entidade USING gin (fantasia public.gin_trgm_ops);
