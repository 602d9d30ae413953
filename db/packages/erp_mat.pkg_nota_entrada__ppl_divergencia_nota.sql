-- Stand-in of ERP_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA: the physical-reception differences of
-- an invoice's returned goods, per material.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada__ppl_divergencia_nota(p_nota numeric)
  RETURNS TABLE (codigo_material integer, diferenca_ajuste_manual numeric, como_resolver varchar)
  LANGUAGE sql STABLE
AS $$
  SELECT d.codigo_material, d.diferenca_ajuste_manual, d.como_resolver
    FROM erp_mat.divergencia_recepcao_fisica d
   WHERE d.sequencial_nota_entrada = p_nota
   ORDER BY d.codigo_material
$$;
