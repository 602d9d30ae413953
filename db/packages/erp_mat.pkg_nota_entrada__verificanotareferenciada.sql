-- Stand-in of ERP_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA: 1 when the invoice relates to other
-- invoices that carry costs (their accounts are then the accounts its distribution may use), else 0.
-- (2, the material group's stock-expense account, needs the group accounts, which this database
-- does not keep.)
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada__verificanotareferenciada(p_sequencial_nota_entrada numeric)
  RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM erp_mat.nota_entrada_documentos d
                             JOIN erp_mat.nota_entrada_custo c ON c.sequencial_nota_entrada = d.nota_entrada_relacionada
                            WHERE d.sequencial_nota_entrada = p_sequencial_nota_entrada) THEN 1 ELSE 0 END
$$;
