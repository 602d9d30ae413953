-- The items of an incoming invoice as its entry NF-e reads them, whatever table holds them: the
-- invoice's own items (erp_mat.item_entrada, origin 'ES'), the species items of a cattle entry
-- (erp_pec.item_especie_nota, 'FEA') and its description lines (erp_pec.item_descricao_nota,
-- 'FEM'). The columns are the incoming items' own; a column a table does not have reads null.
-- ordem and id_item give the items' order on the document: the invoice's items or the species,
-- then the description lines.
CREATE OR REPLACE VIEW erp_nfe.v_item_nota_entrada AS
SELECT 'ES'::varchar(3) AS origem_item, 1 AS ordem, i.sequencial_item_entrada AS id_item, i.sequencial_nota_entrada,
       i.codigo_material, i.detalhes::varchar(500) AS detalhes, i.id_classificacao_fiscal, i.unidade_entrada,
       i.codigo_unidade_medida, i.quantidade, i.quantidade_und, i.valor_unitario_item, i.valor_unitario, i.valor_total,
       i.valor_frete, i.desconto_nota, i.despesas_acessorias, i.codigo_operacao, i.situacao_tributaria,
       i.modalidade_icms, i.base_calculo_icms, i.aliquota_icms_nfe, i.valor_icms_nfe, i.reducao_icms,
       i.base_calculo_icms_st, i.aliquota_icms_st, i.valor_icms_st, i.aliquota_reducao_icms_st,
       i.situacao_tributaria_ipi, i.base_calculo_ipi, i.aliquota_ipi_nfe, i.valor_ipi_nfe,
       i.situacao_tributaria_pis, i.base_calculo_pis, i.aliquota_percentual_pis, i.valor_pis_nfe,
       i.situacao_tributaria_cofins, i.base_calculo_cofins, i.aliquota_percentual_cofins, i.valor_cofins_nfe
  FROM erp_mat.item_entrada i
UNION ALL
-- a species item: its heads are also the invoice's volumes
SELECT 'FEA', 1, e.id_item_especie_nota, e.sequencial_nota_entrada,
       e.codigo_material, NULL, NULL, e.unidade_entrada,
       NULL, e.quantidade, e.quantidade, e.valor_unitario_item, NULL, e.valor_total,
       NULL, NULL, NULL, e.codigo_operacao, e.situacao_tributaria,
       NULL, e.base_calculo_icms, e.aliquota_icms_nfe, e.valor_icms_nfe, NULL,
       NULL, NULL, NULL, NULL,
       NULL, NULL, NULL, NULL,
       NULL, NULL, NULL, NULL,
       NULL, NULL, NULL, NULL
  FROM erp_pec.item_especie_nota e
UNION ALL
SELECT 'FEM', 2, d.id_item_descricao_nota, d.sequencial_nota_entrada,
       NULL, d.detalhes, d.id_classificacao_fiscal, d.unidade_entrada,
       NULL, d.quantidade, NULL, d.valor_unitario_item, NULL, d.valor_total,
       NULL, NULL, NULL, d.codigo_operacao, d.situacao_tributaria,
       NULL, d.base_calculo_icms, d.aliquota_icms_nfe, d.valor_icms_nfe, NULL,
       NULL, NULL, NULL, NULL,
       NULL, NULL, NULL, NULL,
       NULL, NULL, NULL, NULL,
       NULL, NULL, NULL, NULL
  FROM erp_pec.item_descricao_nota d;
