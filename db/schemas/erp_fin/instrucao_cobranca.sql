-- Collection instructions sent to the bank.
CREATE TABLE erp_fin.instrucao_cobranca (
  codigo_instrucao_cobranca integer PRIMARY KEY,
  descricao                 varchar(100),
  campo_modificacao         varchar(1),
  tipo_complemento          varchar(1),
  gera_remessa              integer DEFAULT 0
);
