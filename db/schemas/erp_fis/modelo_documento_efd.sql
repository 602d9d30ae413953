-- Fiscal document models of the EFD (e.g. "55" NF-e).
CREATE TABLE erp_fis.modelo_documento_efd (
  id_modelo_documento_efd integer PRIMARY KEY,
  codigo                  varchar(4),
  descricao               varchar(100)
);
