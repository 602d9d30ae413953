-- Stock movements of products (entries and exits).
CREATE TABLE erp_ven.conta_corrente_produto (
  seq_conta_corrente  bigint PRIMARY KEY,
  codigo_produto      bigint,
  codigo_almoxarifado integer,
  operacao            varchar(1),   -- 'E' entry, 'S' exit
  quantidade          numeric(15,3),
  peso                numeric(15,3),
  documento           varchar(50)
);
