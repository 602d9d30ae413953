-- Accounting histories: the standard texts a posting is described by (a payable title's cost
-- distribution names one by its code).
CREATE TABLE IF NOT EXISTS erp_fis.historico (
  id_historico     bigint PRIMARY KEY,
  codigo_historico integer NOT NULL UNIQUE,
  descricao        varchar(200)
);
