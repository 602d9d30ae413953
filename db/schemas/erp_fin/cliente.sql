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
  codigo_conta_contabil integer,   -- accounting account of the client
  endereco       varchar(100),
  numero         varchar(10),
  bairro         varchar(60),
  cidade         varchar(60)
);
