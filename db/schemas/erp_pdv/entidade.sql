-- Parties of the point of sale: the consumers of the coupons (CODIGO_CLIENTE) and the card
-- operators' companies.
CREATE TABLE erp_pdv.entidade (
  id_entidade            integer PRIMARY KEY,
  razao_social           varchar(100),
  cpf_cnpj               varchar(14),
  tipo_pessoa            varchar(1),          -- 'F', 'J', 'E' (foreign)
  inscricao_estadual     varchar(20),
  nao_contribuinte_icms  integer DEFAULT 0,
  suframa                varchar(9),
  endereco               varchar(100),
  numero                 varchar(10),
  bairro                 varchar(60),
  cep                    varchar(9),
  codigo_municipio_ibge  varchar(7),
  municipio              varchar(60),
  uf                     varchar(2),
  fone                   varchar(20)
);
