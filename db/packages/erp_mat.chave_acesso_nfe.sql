-- Stand-in of ERP_MAT.CHAVE_ACESSO_NFE: the 44-digit access key of an invoice by its sequence
-- number, "S" outgoing (erp_mat.nota_saida) or "E" an own incoming invoice (erp_mat.nota_entrada).
-- The key already given to the invoice (on the outgoing invoice or on its NF-e) is answered; otherwise it is composed from the issuer, the issue date, the series
-- and the number, with the sequence number as the key's code. NULL for an unknown invoice.
CREATE FUNCTION erp_mat.chave_acesso_nfe(p_sequencial bigint, p_tipo varchar)
  RETURNS varchar
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN (
    SELECT coalesce(nullif(n.chave_acesso_nfe, ''), nf.chave_acesso,
                    erp_nfe.chave_acesso_nfe(e.uf, n.data_emissao::timestamp, e.cnpj, '55'::varchar,
                                             coalesce(n.serie, '1')::varchar, coalesce(n.nota_saida, 0)::bigint, 1,
                                             n.sequencial_nota_saida::bigint))
      FROM erp_mat.nota_saida n
      JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
      LEFT JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal
     WHERE p_tipo = 'S' AND n.sequencial_nota_saida = p_sequencial
    UNION ALL
    SELECT coalesce(nf.chave_acesso,
                    erp_nfe.chave_acesso_nfe(e.uf, n.data_emissao::timestamp, e.cnpj, '55'::varchar,
                                             coalesce(n.serie, '1')::varchar, coalesce(n.nota_entrada, 0)::bigint, 1,
                                             n.sequencial_nota_entrada::bigint))
      FROM erp_mat.nota_entrada n
      JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
      LEFT JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal
     WHERE p_tipo = 'E' AND n.sequencial_nota_entrada = p_sequencial);
END;
$$;
