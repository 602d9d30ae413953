-- Problems found by a remittance writer while validating the items of a batch. Each run has
-- its own id (id_execucao), so runs never see or erase each other's rows.
CREATE SEQUENCE erp_fin.sq_log_remessa_pagfor;
CREATE TABLE erp_fin.log_remessa_pagfor (
  id_execucao             bigint,
  sequencial_titulo_pagar integer,
  codigo_fornecedor       integer,
  observacao              varchar(500),
  data_registro           timestamp(0) DEFAULT LOCALTIMESTAMP(0)
);
CREATE INDEX log_remessa_pagfor_execucao ON erp_fin.log_remessa_pagfor (id_execucao);
