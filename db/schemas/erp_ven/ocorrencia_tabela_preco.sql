-- Occurrences of a price table; the latest one tells its state ("B" blocked).
CREATE TABLE erp_ven.ocorrencia_tabela_preco (
  sequencial_tabela_preco integer NOT NULL,
  data                    timestamp NOT NULL,
  situacao                varchar(1),
  usuario                 varchar(30)
);
CREATE INDEX ocorrencia_tabela_preco_tabela ON erp_ven.ocorrencia_tabela_preco (sequencial_tabela_preco, data);
