-- Sales parameters per company.
CREATE TABLE erp_ven.parametros (
  codigo_empresa                integer PRIMARY KEY,
  desabilitar_pesagem_balancao  integer NOT NULL DEFAULT 0,
  permite_pesagem_mult_romaneio integer NOT NULL DEFAULT 0
);
