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
