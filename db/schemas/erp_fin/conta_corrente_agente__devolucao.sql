-- Release kind of a commission row ("D" a debit: the reversal of a return) and who released it.
ALTER TABLE erp_fin.conta_corrente_agente ADD COLUMN IF NOT EXISTS tipo_liberacao varchar(1);
ALTER TABLE erp_fin.conta_corrente_agente ADD COLUMN IF NOT EXISTS usuario varchar(30);
