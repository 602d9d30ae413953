-- Ledger accounts of the unified chart; conta is the commitment code.
CREATE TABLE erp_fis.conta_contabil (
  codigo_conta_contabil integer PRIMARY KEY,
  conta                 integer,
  codigo_empresa        integer,
  possui_centro_custo   integer,
  codigo_conta_pai      integer
);
