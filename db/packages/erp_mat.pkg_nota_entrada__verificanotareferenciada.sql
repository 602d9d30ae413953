-- Stand-in of ERP_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA: the restriction on the accounts of
-- an invoice's distribution. 1 when its entry category restricts them to the accounts of the
-- invoices it relates to and it relates to at least one; 2 when the category restricts them to the
-- stock-expense account of the items' material groups; else 0.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada__verificanotareferenciada(p_nota numeric)
  RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((
    SELECT CASE
             WHEN c.restricao_conta_referenciada = 1
                  AND EXISTS (SELECT 1 FROM erp_mat.nota_entrada_documentos d
                               WHERE d.sequencial_nota_entrada = n.sequencial_nota_entrada
                                 AND d.nota_entrada_relacionada IS NOT NULL) THEN 1
             WHEN c.restricao_conta_referenciada = 2 THEN 2
             ELSE 0 END
      FROM erp_mat.nota_entrada n
      JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
     WHERE n.sequencial_nota_entrada = p_nota), 0)
$$;
