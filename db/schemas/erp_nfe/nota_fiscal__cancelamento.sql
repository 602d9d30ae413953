-- The cancellation of an electronic document as the console records it (added to the table of the
-- same name): the justification and date the database cancellation writes, and the protocol, the
-- addressee's cancellation XML and the user once the service confirms it.
ALTER TABLE erp_nfe.nota_fiscal
  ADD COLUMN IF NOT EXISTS justificativa_cancelamento    varchar(256),
  ADD COLUMN IF NOT EXISTS data_cancelamento             timestamp(0),
  ADD COLUMN IF NOT EXISTS numero_protocolo_cancelamento varchar(20),
  ADD COLUMN IF NOT EXISTS xml_cancelamento              text,
  ADD COLUMN IF NOT EXISTS usuario_cancelamento          varchar(30);
