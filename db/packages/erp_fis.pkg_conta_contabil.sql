-- Stand-in of ERP_FIS.PKG_CONTA_CONTABIL.

-- 1 when the ledger account has child accounts, else 0.
CREATE FUNCTION erp_fis.pkg_conta_contabil__possui_filhos(p_conta numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM erp_fis.conta_contabil c WHERE c.codigo_conta_pai = p_conta)
              THEN 1 ELSE 0 END
$$;
