-- What the item editor of an incoming invoice keeps of an item besides the columns above (added to
-- the table of the same name): the purchase unit, the fiscal classification and batch rule taken
-- from the material, the supplier's code, the automatic entry-tax rules applied, the ICMS
-- taxation type of the situation, the rate difference and the social-security retention data.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida          varchar(6),
  ADD COLUMN IF NOT EXISTS id_classificacao_fiscal        integer,
  ADD COLUMN IF NOT EXISTS utiliza_lote_validade          varchar(1),
  ADD COLUMN IF NOT EXISTS utilizacao                     varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_material_fornecedor     varchar(60),
  ADD COLUMN IF NOT EXISTS credita_diferencial_aliquota   integer,
  ADD COLUMN IF NOT EXISTS id_parametro_imp_ent_icms      bigint,
  ADD COLUMN IF NOT EXISTS id_parametro_imp_ent_ipi       bigint,
  ADD COLUMN IF NOT EXISTS id_parametro_imp_ent_piscofins bigint,
  ADD COLUMN IF NOT EXISTS codigo_tipo_tributacao         integer,
  ADD COLUMN IF NOT EXISTS aliquota_estado_origem         numeric,
  ADD COLUMN IF NOT EXISTS percentual_desconto            numeric,
  ADD COLUMN IF NOT EXISTS prev_possui_contribuicao       integer,
  ADD COLUMN IF NOT EXISTS codigo_tipo_imposto            integer,
  ADD COLUMN IF NOT EXISTS codigo_tipo_servico            integer;

-- The rate difference (DIF) of an item: its calculation form, its base and whether the base was typed.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS forma_calculo_difal       varchar(1),
  ADD COLUMN IF NOT EXISTS base_diferencial_aliquota numeric,
  ADD COLUMN IF NOT EXISTS libera_base_dif_aliquota  integer;
-- The social-security retention of a service item (REINF): principal on the base, additional on
-- the special-retirement bases, less subcontractors and processes; each computed value may be
-- released for typing.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS prev_base_calculo             numeric,
  ADD COLUMN IF NOT EXISTS prev_aliquota                 numeric,
  ADD COLUMN IF NOT EXISTS prev_retencao_principal       numeric,
  ADD COLUMN IF NOT EXISTS libera_retencao_principal     integer,
  ADD COLUMN IF NOT EXISTS prev_retencao_subcontratado   numeric,
  ADD COLUMN IF NOT EXISTS prev_valor_processo_principal numeric,
  ADD COLUMN IF NOT EXISTS prev_total_principal          numeric,
  ADD COLUMN IF NOT EXISTS prev_base_15_anos             numeric,
  ADD COLUMN IF NOT EXISTS prev_base_20_anos             numeric,
  ADD COLUMN IF NOT EXISTS prev_base_25_anos             numeric,
  ADD COLUMN IF NOT EXISTS prev_aliquota_15_anos         numeric,
  ADD COLUMN IF NOT EXISTS prev_aliquota_20_anos         numeric,
  ADD COLUMN IF NOT EXISTS prev_aliquota_25_anos         numeric,
  ADD COLUMN IF NOT EXISTS prev_retencao_adicional       numeric,
  ADD COLUMN IF NOT EXISTS libera_retencao_adicional     integer,
  ADD COLUMN IF NOT EXISTS prev_valor_processo_adicional numeric,
  ADD COLUMN IF NOT EXISTS prev_total_adicional          numeric,
  ADD COLUMN IF NOT EXISTS prev_total_geral              numeric;
-- The import declaration of an imported item: its type, number, drawback concession and dates, the
-- clearance place, the exporter's entity and the import taxes.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS tipo_di                 integer,
  ADD COLUMN IF NOT EXISTS numero_di               varchar(15),
  ADD COLUMN IF NOT EXISTS numero_acdraw           varchar(20),
  ADD COLUMN IF NOT EXISTS data_registro_di        timestamp(0),
  ADD COLUMN IF NOT EXISTS local_desembaraco       varchar(60),
  ADD COLUMN IF NOT EXISTS data_desembaraco        timestamp(0),
  ADD COLUMN IF NOT EXISTS id_entidade_exportador  bigint,
  ADD COLUMN IF NOT EXISTS base_calculo_importacao numeric,
  ADD COLUMN IF NOT EXISTS despesas_aduaneiras     numeric,
  ADD COLUMN IF NOT EXISTS iof                     numeric;
-- The DIFAL split of an item from another state: the destination's base, rates, share and poverty
-- fund, and the amounts of the origin and destination states.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS difal_base_icms_destino        numeric,
  ADD COLUMN IF NOT EXISTS difal_aliquota_icms_destino    numeric,
  ADD COLUMN IF NOT EXISTS difal_percentual_partilha      numeric,
  ADD COLUMN IF NOT EXISTS difal_aliquota_reducao_destino numeric,
  ADD COLUMN IF NOT EXISTS difal_aliquota_interestadual   numeric,
  ADD COLUMN IF NOT EXISTS difal_valor_icms_inicio        numeric,
  ADD COLUMN IF NOT EXISTS difal_valor_icms_destino       numeric,
  ADD COLUMN IF NOT EXISTS difal_percentual_pobreza       numeric,
  ADD COLUMN IF NOT EXISTS difal_valor_combate_pobreza    numeric;
-- The international transport way of an import (the NF-e's codes 1 to 13) and the merchant-navy
-- renewal surcharge of a sea transport.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS tpvia_transporte_intermediario integer,
  ADD COLUMN IF NOT EXISTS import_valor_adicional_renov   numeric;

-- The relieved ICMS of an item of a special-regime category: the relief rate, the relieved value
-- and whether that value was typed.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS aliquota_desoneracao      numeric,
  ADD COLUMN IF NOT EXISTS valor_desoneracao         numeric(15,2),
  ADD COLUMN IF NOT EXISTS libera_valor_desoneracao1 integer;

-- The IVA of an item of a company under the value-added tax: the legal paragraph and the box of
-- the tax return.
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS iva_inciso varchar(20),
  ADD COLUMN IF NOT EXISTS iva_caixa  varchar(20);
