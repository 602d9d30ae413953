-- Situations of the clients (credit analysis).
CREATE TABLE erp_fin.situacao_cliente (
  codigo_situacao_cliente integer PRIMARY KEY,
  descricao               varchar(60)
);
