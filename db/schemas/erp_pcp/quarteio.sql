-- Quarters of a carcass side put into a weighed lot.
CREATE TABLE IF NOT EXISTS erp_pcp.quarteio (
  id_quarteio       bigint PRIMARY KEY,
  id_lote_entrada   bigint,
  id_registro_abate bigint,
  banda             integer,       -- carcass side, 1 or 2
  codigo_sif        varchar(10)
);
