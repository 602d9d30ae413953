-- Commercial sections of the clients (a client's section brings the price table it buys on).
CREATE TABLE erp_ven.secao_comercial (
  id_secao_comercial bigint PRIMARY KEY,
  descricao          varchar(60) NOT NULL
);
