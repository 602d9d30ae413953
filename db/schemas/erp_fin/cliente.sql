-- Clients.
CREATE TABLE erp_fin.cliente (
  codigo_cliente integer PRIMARY KEY,
  razao_social   varchar(100),
  uf             varchar(2),
  id_entidade    bigint,
  cgc            varchar(20),
  nome_fantazia  varchar(100),
  cep            varchar(9),
  tipo_pessoa    varchar(1),      -- "J" legal person, "F" natural person
  inscricao_estadual varchar(20),
  codigo_conta_contabil integer,    -- accounting account of the client
  cgc_matriz                    varchar(14),   -- CNPJ of the network's head office; null for no branch
  codigo_situacao_cliente       integer,
  tipo_limite_pedido            varchar(1),    -- "D": the order limit is a day limit
  limite_pedido                 numeric,       -- per order (or per day); 0 none, then the head office's
  limite_credito                numeric,
  bloqueio_limite               integer NOT NULL DEFAULT 0,  -- 1: orders are held by the credit limit
  exige_inf_pedido_compra_xml   integer NOT NULL DEFAULT 0,  -- 1: the client's own order number is required
  ignorar_limite_credito_matriz integer,
  forma_analise_credito         integer,
  endereco       varchar(100),
  numero         varchar(10),
  bairro         varchar(60),
  cidade         varchar(60),
  sequencial_regiao_venda       integer,  -- sales region of the client
  permitir_desconto_especial    integer,
  suframa                       varchar(20),   -- free-trade-zone registration
  data_validade_suframa         date,
  sequencial_tabela_preco       integer,       -- the client's own price table
  codigo_modalidade_frete       integer,       -- the client's own freight modality (NF-e modFrete)
  cobrar_frete_venda            integer,        -- 1: the freight is charged to the client
  codigo_cidade  bigint,   -- erp_fin.cidade.codigo
  endereco_cobranca  varchar(100),
  cidade_cobranca    varchar(60),
  uf_cobranca        varchar(2),
  cep_cobranca       varchar(9),
  numero_cobranca    varchar(10),
  bairro_cobranca    varchar(60),
  fone               varchar(20),
  id_setor_entrega   bigint       -- delivery sector of the client (freight tables)
);

-- The lookup dialogs search clients by what they contain, begin or end with ("Contendo",
-- "Iniciado", "Finalizado"): Upper(column) LIKE the upper-cased text in their usual case mode, the
-- column as it is in the exact one. A trigram index on each of the two expressions serves those
-- searches without reading the table whole (bitmap scans, so the rows keep the table's order).
CREATE INDEX cliente_razao_social_pesquisa ON erp_fin.cliente USING gin (upper(razao_social) public.gin_trgm_ops);
CREATE INDEX cliente_razao_social_pesquisa_identica ON erp_fin.cliente USING gin (razao_social public.gin_trgm_ops);
CREATE INDEX cliente_nome_fantazia_pesquisa ON erp_fin.cliente USING gin (upper(nome_fantazia) public.gin_trgm_ops);
CREATE INDEX cliente_nome_fantazia_pesquisa_identica ON erp_fin.cliente USING gin (nome_fantazia public.gin_trgm_ops);

-- The client of an entity: the order screen's client lookups reach the clients from the entities
-- they search by name (erp_ven.entidade), and the agent lookups from the order's client entity.
CREATE INDEX cliente_entidade ON erp_fin.cliente (id_entidade);
