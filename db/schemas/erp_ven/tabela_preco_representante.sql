-- Price tables an agent may sell with.
CREATE TABLE erp_ven.tabela_preco_representante (
  codigo_representante    integer NOT NULL,
  sequencial_tabela_preco integer NOT NULL,
  PRIMARY KEY (codigo_representante, sequencial_tabela_preco)
);
