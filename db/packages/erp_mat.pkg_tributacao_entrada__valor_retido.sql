-- ERP_MAT.PKG_TRIBUTACAO_ENTRADA.VALOR_RETIDO(invoice): what the invoice's payables to the supplier
-- leave out because the company withholds it: the lines of taxes withheld at source (income tax,
-- social contributions, ISS) and of the social-security retention of its services (Lei 8.212/91
-- art. 31), those whose tax has no payable of its own or is still taken from the supplier's title;
-- a tax whose withholding is dispensed on the document (above) is not withheld.
CREATE OR REPLACE FUNCTION erp_mat.pkg_tributacao_entrada__valor_retido(p_sequencial_nota bigint)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(r.valor), 0)
    FROM (SELECT ti.tipo_imposto, erp_mat.codigo_receita_retencao(te.tipo_imposto, te.id_tipo_retencao_irrf) AS codigo,
                 sum(coalesce(te.imposto_creditado, 0)) AS valor
            FROM erp_mat.tributacao_entrada te
            JOIN erp_fis.tipo_imposto ti ON ti.tipo_imposto = te.tipo_imposto
           WHERE te.sequencial_nota_entrada = p_sequencial_nota
             AND (ti.retencao_fonte = 1 OR coalesce(ti.reinf_retencao_previdenciaria, 0) = 1)
             AND ((ti.gera_titulo_pagar = 1 AND ti.considera_valor_financeiro = 1) OR ti.gera_titulo_pagar = 0)
           GROUP BY ti.tipo_imposto, 2) r
   WHERE NOT erp_mat.retencao_dispensada_nota(p_sequencial_nota, r.tipo_imposto, r.codigo)
$$;
