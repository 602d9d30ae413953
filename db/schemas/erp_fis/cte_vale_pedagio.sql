-- Toll vouchers of a CT-e (2.00 layout).
CREATE SEQUENCE erp_fis.sq_cte_vale_pedagio;
CREATE TABLE erp_fis.cte_vale_pedagio (
  id_cte_vale_pedagio bigint PRIMARY KEY,
  id_cte              bigint NOT NULL,
  cnpj_fornecedor     varchar(14),
  numero_compra       varchar(20),
  cnpj_pagador        varchar(14),
  valor               numeric(15,2)
);
CREATE INDEX cte_vale_pedagio_cte ON erp_fis.cte_vale_pedagio (id_cte);
