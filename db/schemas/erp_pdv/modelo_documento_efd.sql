-- Fiscal document models of the digital bookkeeping ('65' NFC-e, '55' NF-e, '59' CF-e SAT).
CREATE TABLE erp_pdv.modelo_documento_efd (
  id_modelo_documento_efd integer PRIMARY KEY,
  codigo                  varchar(2) NOT NULL,
  descricao               varchar(60)
);
