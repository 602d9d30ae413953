-- The collection company of each user's payables in each company (the titles the incoming invoices
-- generate carry it as CODIGO_EMPRESA_LOCAL).
CREATE TABLE IF NOT EXISTS erp_fin.parametro_local_cobranca (
  usuario              varchar(30) NOT NULL,
  codigo_empresa       integer NOT NULL,
  codigo_empresa_local integer NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);
