-- The producer plants: establishments (CNPJ) whose NF-e state "MERCADORIA PRODUZIDA POR" with
-- the producer's name (the fixed name here, else the company's legal name) and its SIF number.
CREATE TABLE IF NOT EXISTS erp_ven.planta_produtora_nfe (
  cnpj          varchar(14) PRIMARY KEY,
  nome_produtor varchar(100)
);
