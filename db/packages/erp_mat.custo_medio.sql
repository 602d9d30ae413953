-- Stand-in of ERP_MAT.CUSTO_MEDIO(material, date, company): the material's average unit cost at the
-- date, over the items of the company's closed incoming invoices entered until then; NULL when
-- there is none.
CREATE OR REPLACE FUNCTION erp_mat.custo_medio(p_material numeric, p_data timestamp, p_empresa numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT round(sum(i.valor_total) / nullif(sum(i.quantidade), 0), 4)
    FROM erp_mat.item_entrada i
    JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
   WHERE i.codigo_material = p_material AND n.codigo_empresa = p_empresa AND n.situacao = 'F'
     AND n.data_entrada <= p_data
$$;
