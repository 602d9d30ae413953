-- What a stand-alone invoice line takes from the row of its product's ICMS group for the client's
-- region and the invoice's category: the situation, rate and reduction of a Simples Nacional
-- client (when the row makes that exception) and of an end consumer, the deferral, the DIFAL
-- rates and form ('U' single base, 'D' double base, 'N' none), the poverty-fund rate ('G' the
-- row's own, else the state's by fiscal classification), the foreign VAT clause and the flags
-- that take ICMS or the poverty fund out of the PIS/COFINS bases; added to the table of the same
-- name. sequencial_item_grupo_icms ties the row to its fiscal benefits.
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_item_grupo_icms;
ALTER TABLE erp_ven.item_grupo_icms
  ADD COLUMN IF NOT EXISTS sequencial_item_grupo_icms     integer DEFAULT nextval('erp_ven.sq_item_grupo_icms'),
  ADD COLUMN IF NOT EXISTS possui_excec_simples_nacional  integer,
  ADD COLUMN IF NOT EXISTS cst_simples_nacional           varchar(3),
  ADD COLUMN IF NOT EXISTS aliquota_simples_nacional      numeric,
  ADD COLUMN IF NOT EXISTS reducao_simples_nacional       numeric,
  ADD COLUMN IF NOT EXISTS cst_consumidor_final           varchar(3),
  ADD COLUMN IF NOT EXISTS aliquota_consumidor_final      numeric,
  ADD COLUMN IF NOT EXISTS reducao_consumidor_final       numeric,
  ADD COLUMN IF NOT EXISTS icms_diferido                  numeric,
  ADD COLUMN IF NOT EXISTS icms_diferido_simples_nacional numeric,
  ADD COLUMN IF NOT EXISTS icms_diferido_consumidor_final numeric,
  ADD COLUMN IF NOT EXISTS iva_inciso                     varchar(10),
  ADD COLUMN IF NOT EXISTS aliquota_interna_dest_difal    numeric,
  ADD COLUMN IF NOT EXISTS aliq_int_reducao_dest_difal    numeric,
  ADD COLUMN IF NOT EXISTS tipo_fundo_pobreza_difal       varchar(1),
  ADD COLUMN IF NOT EXISTS aliquota_fundo_pobreza_difal   numeric,
  ADD COLUMN IF NOT EXISTS forma_difal_consumidor_final   varchar(1),
  ADD COLUMN IF NOT EXISTS possui_excecao_base_pis_cofins integer,
  ADD COLUMN IF NOT EXISTS deduz_icms_base_pis            integer,
  ADD COLUMN IF NOT EXISTS deduz_icms_base_cofins         integer,
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_pis            integer,
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_cofins         integer;
