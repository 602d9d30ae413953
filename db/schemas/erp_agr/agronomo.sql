-- Agronomists who sign the agronomic prescriptions.
CREATE TABLE erp_agr.agronomo (
  id_agronomo bigint PRIMARY KEY,
  codigo      integer,
  nome        varchar(100) NOT NULL,
  cpf         varchar(14),
  crea        varchar(20),
  visto       varchar(20),
  endereco    varchar(100),
  bairro      varchar(60),
  cidade      varchar(60),
  uf          varchar(2)
);
