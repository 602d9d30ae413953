-- What the item editor of an incoming invoice reads of an entry category (added to the table of the same name).
ALTER TABLE erp_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS controle_patrimonial          integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS operacao_controle_patrimonial varchar(1),
  ADD COLUMN IF NOT EXISTS possui_regime_especial        integer NOT NULL DEFAULT 0;
