-- Stamps (timbrados) of the suppliers of a company outside Brazil: the number printed on the
-- supplier's invoices and the date until which it is valid.
CREATE TABLE IF NOT EXISTS erp_fis.controle_timbrado (
  id_controle_timbrado bigint PRIMARY KEY,
  numero_timbrado      varchar(20) NOT NULL,
  codigo_fornecedor    integer,
  data_validade        timestamp(0)
);
