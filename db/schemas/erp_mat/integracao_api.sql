-- Outside REST APIs: one row per API (address, credentials, current bearer token).
CREATE SEQUENCE erp_mat.sq_integracao_api;
CREATE TABLE erp_mat.integracao_api (
  id_integracao_api bigint PRIMARY KEY,
  nome              varchar(100) NOT NULL,
  url               varchar(500),
  dominio           varchar(100),
  usuario           varchar(100),
  senha             varchar(200),
  token             varchar(4000),
  validade_token    timestamp(0)
);
