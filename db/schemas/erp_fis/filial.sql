-- Branches: codigo_empresa_filial is a branch of codigo_empresa.
CREATE TABLE erp_fis.filial (
  codigo_empresa        integer NOT NULL,
  codigo_empresa_filial integer NOT NULL
);
