-- Point-of-sale sales whose titles are collected as receivables.
CREATE TABLE erp_fin.venda_pdv (
  id_venda_pdv          bigint PRIMARY KEY,
  id_propriedade_rural  bigint
);
