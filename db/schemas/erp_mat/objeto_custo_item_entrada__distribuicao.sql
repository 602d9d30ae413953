-- What a line of an item's financial distribution records besides account, cost object and value:
-- the fleet purchase's fuel quantity and odometer, and the work order it served.
ALTER TABLE erp_mat.objeto_custo_item_entrada
  ADD COLUMN IF NOT EXISTS quantidade_combustivel       numeric,
  ADD COLUMN IF NOT EXISTS km_atual                     numeric,
  ADD COLUMN IF NOT EXISTS num_os_manutencao_industrial integer,
  ADD COLUMN IF NOT EXISTS num_os_frotas                integer,
  ADD COLUMN IF NOT EXISTS quantidade_os_manutencao     numeric;

-- The ledger accounts a material group's purchases are charged to: its own account, a list of
-- accounts when it has none, or every consumption account.
ALTER TABLE erp_mat.grupo
  ADD COLUMN IF NOT EXISTS codigo_empenho               integer,
  ADD COLUMN IF NOT EXISTS permite_todas_contas_consumo integer NOT NULL DEFAULT 0;
CREATE TABLE IF NOT EXISTS erp_mat.grupo_objeto_empenho (
  codigo_familia integer NOT NULL,
  codigo_grupo   integer NOT NULL,
  codigo_empenho integer NOT NULL,
  PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empenho)
);

-- The fleet module's fuel group and family per company, and the asset a fleet vehicle is.
CREATE TABLE IF NOT EXISTS erp_fro.parametro_empresa (
  codigo_empresa             integer PRIMARY KEY,
  codigo_grupo_combustivel   integer,
  codigo_familia_combustivel integer
);
ALTER TABLE erp_fro.equipamento ADD COLUMN IF NOT EXISTS id_bem integer;
