-- Rural properties of producers: an outgoing invoice of an agricultural company that names one is
-- addressed to the property.
CREATE TABLE IF NOT EXISTS erp_agr.propriedade_rural (
  id_propriedade_rural bigint PRIMARY KEY,
  nome                 varchar(100),
  id_entidade          bigint,
  endereco             varchar(200),
  cep                  varchar(9),
  cidade               varchar(100),
  uf                   varchar(2),
  inscricao_estadual   varchar(20),
  fone                 varchar(20)
);
