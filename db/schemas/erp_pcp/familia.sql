-- Production families (the quarter a deboning works on).
CREATE TABLE IF NOT EXISTS erp_pcp.familia (
  codigo_familia integer PRIMARY KEY,
  descricao      varchar(100)
);
