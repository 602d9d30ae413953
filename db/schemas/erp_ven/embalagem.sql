-- Packagings of the products (boxes): the weight of one packaging.
CREATE TABLE erp_ven.embalagem (
  sequencial_embalagem integer PRIMARY KEY,
  descricao            varchar(60),
  peso                 numeric
);
