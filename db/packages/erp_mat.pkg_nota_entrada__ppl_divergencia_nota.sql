-- Stand-in of ERP_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA: the physical-reception comparison of
-- an invoice per material (what the invoice says against what was received, re-invoiced,
-- adjusted and returned, in pieces and weight), with the difference after manual adjustment and
-- how to resolve it.
DROP FUNCTION IF EXISTS erp_mat.pkg_nota_entrada__ppl_divergencia_nota(numeric);
CREATE FUNCTION erp_mat.pkg_nota_entrada__ppl_divergencia_nota(p_nota numeric)
  RETURNS TABLE (codigo_material integer, descricao varchar, unidade varchar, tolerancia numeric,
                 qtde_nota numeric, peso_nota numeric, qtde_recepcao numeric, peso_recepcao numeric,
                 qtde_refaturamento numeric, peso_refaturamento numeric,
                 qtde_ajuste_entrada numeric, peso_ajuste_entrada numeric,
                 qtde_ajuste_saida numeric, peso_ajuste_saida numeric, qtde_saida numeric, peso_saida numeric,
                 qtde_nf_complemento numeric, peso_nf_complemento numeric,
                 qtde_nf_devolucao numeric, peso_nf_devolucao numeric,
                 diferenca_qtde numeric, diferenca_peso numeric,
                 diferenca_ajuste_manual numeric, como_resolver varchar)
  LANGUAGE sql STABLE
AS $$
  SELECT d.codigo_material, m.descricao, m.codigo_unidade_medida, d.tolerancia,
         d.qtde_nota, d.peso_nota, d.qtde_recepcao, d.peso_recepcao, d.qtde_refaturamento, d.peso_refaturamento,
         d.qtde_ajuste_entrada, d.peso_ajuste_entrada, d.qtde_ajuste_saida, d.peso_ajuste_saida,
         d.qtde_saida, d.peso_saida, d.qtde_nf_complemento, d.peso_nf_complemento,
         d.qtde_nf_devolucao, d.peso_nf_devolucao, d.diferenca_qtde, d.diferenca_peso,
         d.diferenca_ajuste_manual, d.como_resolver
    FROM erp_mat.divergencia_recepcao_fisica d
    LEFT JOIN erp_mat.material m ON m.codigo_material = d.codigo_material
   WHERE d.sequencial_nota_entrada = p_nota
   ORDER BY d.codigo_material
$$;
