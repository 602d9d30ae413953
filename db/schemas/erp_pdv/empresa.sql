-- The issuing companies as the point of sale knows them.
CREATE TABLE erp_pdv.empresa (
  codigo_empresa         integer PRIMARY KEY,
  razao_social           varchar(100),
  nome_fantasia          varchar(60),
  cgc                    varchar(18),
  inscricao_estadual     varchar(20),
  regime_tributario      integer DEFAULT 3,   -- 1 Simples Nacional
  endereco               varchar(100),
  numero                 varchar(10),
  bairro                 varchar(60),
  cep                    varchar(9),
  codigo_municipio_ibge  varchar(7),
  municipio              varchar(60),
  uf                     varchar(2),
  fone                   varchar(20)
);
