-- Who created an electronic document (the EPEC dialog lists it with the creation date).
ALTER TABLE erp_nfe.nota_fiscal
  ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30) DEFAULT TRIM(UPPER(SESSION_USER));
