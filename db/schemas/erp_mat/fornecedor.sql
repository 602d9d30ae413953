-- Suppliers.
CREATE TABLE erp_mat.fornecedor (
  codigo_fornecedor integer PRIMARY KEY,
  razao_social      varchar(100) NOT NULL,
  tipo_pessoa       varchar(1),   -- F person, J company
  cgc               varchar(18),  -- CNPJ (or the CPF of a person)
  cpf               varchar(14),
  endereco          varchar(100),
  bairro            varchar(60),
  cidade            varchar(60),
  cep               varchar(9),
  uf                varchar(2),
  fone              varchar(20),
  situacao          varchar(1) DEFAULT 'A',  -- A active, I inactive
  id_entidade       bigint,
  nome_fantasia     varchar(100),
  numero            varchar(10),  -- street number
  codigo_conta_contabil integer,  -- accounting account of the supplier
  codigo_banco      varchar(3),   -- the supplier's bank account for payments
  codigo_agencia    varchar(10),
  digito_agencia    varchar(2),
  conta_corrente_fornecedor varchar(20),
  digito_conta_corrente varchar(2),
  tipo_chave        varchar(3),   -- PIX key type and key
  chave_pix         varchar(99),
  tipo_conta        varchar(2)    -- "2" savings; the account type a new payment instruction proposes
);

-- The lookup dialogs search suppliers by what they contain, begin or end with ("Contendo",
-- "Iniciado", "Finalizado"): Upper(column) LIKE the upper-cased text in their usual case mode, the
-- column as it is in the exact one. A trigram index on each of the two expressions serves those
-- searches without reading the table whole (bitmap scans, so the rows keep the table's order).
CREATE INDEX fornecedor_razao_social_pesquisa ON erp_mat.fornecedor USING gin (upper(razao_social) public.gin_trgm_ops);
CREATE INDEX fornecedor_razao_social_pesquisa_identica ON erp_mat.fornecedor USING gin (razao_social public.gin_trgm_ops);
CREATE INDEX fornecedor_nome_fantasia_pesquisa ON erp_mat.fornecedor USING gin (upper(nome_fantasia) public.gin_trgm_ops);
CREATE INDEX fornecedor_nome_fantasia_pesquisa_identica ON erp_mat.fornecedor USING gin (nome_fantasia public.gin_trgm_ops);
