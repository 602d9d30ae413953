-- Why the payables of an imported invoice are held from approval and payment ("autorização não
-- conferida": the authorisation came from the file alone, with neither the tax authority's key query
-- nor the company's trusted authorities to confirm who signed it); empty when nothing holds them.
-- A person's confirmation clears it and is recorded beside it.
ALTER TABLE erp_mat.nota_entrada ADD COLUMN IF NOT EXISTS retencao_pagamento varchar(60);
ALTER TABLE erp_mat.nota_entrada ADD COLUMN IF NOT EXISTS usuario_confirmacao_autorizacao varchar(30);
ALTER TABLE erp_mat.nota_entrada ADD COLUMN IF NOT EXISTS data_confirmacao_autorizacao timestamp(0);
