-- Rural properties of business partners, as senders or recipients of carried cargo.
CREATE TABLE erp_pec.propriedade_rural (
  id_propriedade       bigint PRIMARY KEY,
  id_entidade          bigint,
  descricao            varchar(100),
  endereco             varchar(100),
  numero               varchar(10),
  cep                  varchar(9),
  inscricao_produtor   varchar(20),
  cnpj                 varchar(20)
);
