-- How the XML import knew an imported invoice's authorisation: 'C' confirmed by the tax authority's
-- key query (its copy of the document is the file's), 'A' taken from the file's protocol without
-- confirmation (the company asks no key query); empty for an invoice not imported.
ALTER TABLE erp_mat.nota_entrada ADD COLUMN IF NOT EXISTS autorizacao_xml varchar(1);
