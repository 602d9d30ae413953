-- EFD adjustment codes of an entry category by state and purpose ('ID': the relieved ICMS of an
-- item).
CREATE TABLE IF NOT EXISTS erp_mat.categoria_ajustes_efd (
  id_categoria_ajustes_efd     bigserial PRIMARY KEY,
  sequencial_categoria_entrada integer NOT NULL,
  uf                           varchar(2) NOT NULL,
  finalidade                   varchar(2) NOT NULL,
  codigo_ajuste                varchar(10) NOT NULL
);
CREATE INDEX IF NOT EXISTS categoria_ajustes_efd_categoria
  ON erp_mat.categoria_ajustes_efd (sequencial_categoria_entrada, uf, finalidade);
