-- Order export files written when a load list is billed: per client, the name of the writer
-- (COMANDO, resolved among the billing library's own order-file writers).
CREATE TABLE erp_ven.arquivo_faturamento (
  id_arquivo_faturamento integer PRIMARY KEY,
  codigo_cliente         integer NOT NULL,
  descricao              varchar(100),
  comando                varchar(100)
);
CREATE INDEX arquivo_faturamento_cliente ON erp_ven.arquivo_faturamento (codigo_cliente);
