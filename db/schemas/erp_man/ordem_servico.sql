-- Industrial maintenance work orders (open while data_encerramento is empty).
CREATE SCHEMA IF NOT EXISTS erp_man;
GRANT USAGE ON SCHEMA erp_man TO erp_user;
CREATE TABLE IF NOT EXISTS erp_man.ordem_servico (
  sequencial_ordem_servico integer PRIMARY KEY,
  descricao_ordem_servico  varchar(2000),
  data_abertura            timestamp(0),
  data_encerramento        timestamp(0)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON erp_man.ordem_servico TO erp_user;
