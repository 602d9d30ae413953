-- Operation of a commission species: "D" debits the agent (reversals of returned goods).
ALTER TABLE erp_fin.especie_comissao ADD COLUMN IF NOT EXISTS operacao varchar(1);
