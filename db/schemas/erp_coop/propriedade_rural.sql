-- Rural properties of the cooperative's producers.
CREATE TABLE erp_coop.propriedade_rural (
  id_propriedade_rural bigint PRIMARY KEY,
  inscricao_produtor   varchar(20),
  endereco             varchar(100),
  cidade               varchar(60),
  cep                  varchar(9),
  uf                   varchar(2),
  nome                 varchar(100),
  complemento          varchar(200)   -- how to get there
);
