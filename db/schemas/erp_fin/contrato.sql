-- Contracts that payable titles of origin T pay.
CREATE TABLE erp_fin.contrato (
  id_contrato       integer PRIMARY KEY,
  id_tipo_contrato  integer,
  codigo_fornecedor integer,          -- empty: a contract of no particular supplier
  codigo_empresa    integer,
  descricao         varchar(100),
  valor             numeric(15,2)
);
