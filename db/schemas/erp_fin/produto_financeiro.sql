-- Financial products a bank may offer (investments, loans, collection services, ...).
CREATE TABLE erp_fin.produto_financeiro (
  id_produto_financeiro integer PRIMARY KEY,
  descricao             varchar(100)
);
