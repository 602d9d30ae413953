-- Fleet work orders of a vehicle (open while data_encerramento is empty).
CREATE TABLE IF NOT EXISTS erp_fro.ordem_servico (
  sequencial_ordem_servico integer PRIMARY KEY,
  codigo_equipamento       integer NOT NULL,
  data_abertura            timestamp(0),
  data_encerramento        timestamp(0)
);
