-- Last NF-e number drawn per company and document kind ('NS' outgoing invoices, 'NSP'
-- rural-producer invoices, 'NFS' electronic service invoices). The row is
-- updated in the drawing transaction, so two sessions never draw the same number.
CREATE TABLE erp_mat.numero_nfe (
  codigo_empresa integer NOT NULL,
  tipo_documento varchar(3) NOT NULL,
  ultimo_numero  integer NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_empresa, tipo_documento)
);
