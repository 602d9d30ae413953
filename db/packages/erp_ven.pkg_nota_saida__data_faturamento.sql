-- Stand-in of ERP_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO: the billing date the desk proposes for a
-- company. The newest date the company has open in erp_fis.controle_data_faturamento (situation
-- 'A'); without one, the server's date.
CREATE FUNCTION erp_ven.pkg_nota_saida__data_faturamento(p_codigo_empresa bigint)
  RETURNS date
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT max(c.data_faturamento) FROM erp_fis.controle_data_faturamento c
                    WHERE c.codigo_empresa = p_codigo_empresa AND c.situacao = 'A'),
                  current_date);
$$;
