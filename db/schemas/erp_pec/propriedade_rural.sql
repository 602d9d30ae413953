-- Rural properties of the business partners (producers); their address is the partner's.
CREATE TABLE erp_pec.propriedade_rural (
  id_propriedade_rural bigint PRIMARY KEY,
  id_entidade          bigint NOT NULL,
  descricao            varchar(100),
  inscricao_estadual   varchar(20)
);
