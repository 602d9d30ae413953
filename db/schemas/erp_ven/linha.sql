-- Product lines (erp_ven.produto.sequencial_linha).
CREATE TABLE erp_ven.linha (
  sequencial_linha integer PRIMARY KEY,
  descricao        varchar(60)
);
