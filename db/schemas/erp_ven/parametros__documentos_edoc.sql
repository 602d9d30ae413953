-- The document model (erp.modelo_documento) of the commitment term that the document console
-- prints for the marked invoices' load lists; added to the table of the same name.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS id_documento_termo_compromisso integer,
  -- 1: the delivery receipt ends with the payment receipt ("RECIBO") of the invoice's total.
  ADD COLUMN IF NOT EXISTS imprime_recibo_pgto_entrega integer,
  -- The subcontracting contract (erp.modelo_documento) printed with the CT-e of subcontracted trips.
  ADD COLUMN IF NOT EXISTS id_modelo_documento_contrato integer;
