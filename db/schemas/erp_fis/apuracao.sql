-- Tax assessment periods of a company: ICMS/IPI and PIS/COFINS. A period with DATA_FECHAMENTO set
-- is closed: the invoices entered within it can no longer be reopened.
CREATE TABLE IF NOT EXISTS erp_fis.apuracao_icms (
  id_apuracao_icms bigint PRIMARY KEY,
  codigo_empresa   integer NOT NULL,
  data_inicial     date NOT NULL,
  data_final       date NOT NULL,
  data_fechamento  timestamp(0)
);
CREATE TABLE IF NOT EXISTS erp_fis.apuracao_pis_cofins (
  id_apuracao_pis_cofins bigint PRIMARY KEY,
  codigo_empresa         integer NOT NULL,
  data_inicial           date NOT NULL,
  data_final             date NOT NULL,
  data_fechamento        timestamp(0)
);
