-- What the NF-e text file of an own incoming invoice reads besides the header (added to the table
-- of the same name): totals, freight type and carrier, vehicle, volumes, weights, the observations
-- and the rural property (erp_pec.propriedade_rural) the goods came from.
ALTER TABLE erp_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS total_produtos            numeric(15,2),
  ADD COLUMN IF NOT EXISTS descontos                 numeric(15,2),
  ADD COLUMN IF NOT EXISTS despesas_acessorias       numeric(15,2),
  ADD COLUMN IF NOT EXISTS frete                     numeric(15,2),
  ADD COLUMN IF NOT EXISTS tipo_frete                varchar(1),   -- 'C' CIF, 'F' FOB
  ADD COLUMN IF NOT EXISTS sequencial_transportadora integer,
  ADD COLUMN IF NOT EXISTS placa_veiculo             varchar(10),
  ADD COLUMN IF NOT EXISTS uf_placa                  varchar(2),
  ADD COLUMN IF NOT EXISTS especie_volumes           varchar(30),
  ADD COLUMN IF NOT EXISTS peso_liquido              numeric,
  ADD COLUMN IF NOT EXISTS peso_bruto                numeric,
  ADD COLUMN IF NOT EXISTS observacoes               varchar(4000),
  ADD COLUMN IF NOT EXISTS id_propriedade_rural      bigint;
