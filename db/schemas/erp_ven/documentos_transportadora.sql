-- The declarations a company prints with the CT-e of a payer: one document model
-- (erp.modelo_documento) per row.
CREATE TABLE IF NOT EXISTS erp_ven.documentos_transportadora (
  codigo_empresa      integer NOT NULL,
  id_entidade         bigint NOT NULL,   -- the CT-e's payer
  id_modelo_documento integer NOT NULL,
  PRIMARY KEY (codigo_empresa, id_entidade, id_modelo_documento)
);
