-- Stand-in of ERP_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL: after the boletos of a billed load
-- list got their typeable lines, the count of its invoices' titles that carry one (the NF-e text
-- reads them from the titles).
CREATE FUNCTION erp_nfe.pkg_nota_fiscal__atualiza_linha_digitavel(p_sequencial_romaneio bigint,
                                                                  p_codigo_empresa integer)
  RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT count(*)::integer FROM erp_fin.titulo_receber t
    JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = t.sequencial_nota_saida
   WHERE n.sequencial_romaneio = p_sequencial_romaneio AND n.codigo_empresa = p_codigo_empresa
     AND t.linha_digitavel_boleto IS NOT NULL
$$;
