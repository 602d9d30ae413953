-- Stand-in of ERP_FIN.PKG_TITULO_PAGAR, as far as the libraries call it.

-- LiberacaoVencimentoPagar: 1 when the title (company, supplier, number) has a release of its
-- due date for the user, 0 otherwise.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__liberacaovencimentopagar(
    p_codigo_empresa numeric, p_codigo_fornecedor numeric, p_numero_titulo varchar,
    p_usuario_liberado varchar, p_data_vencimento timestamp) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (
           SELECT 1 FROM erp_fin.liberacao_vencimento_pagar l
            WHERE l.codigo_empresa = p_codigo_empresa
              AND l.codigo_fornecedor = p_codigo_fornecedor
              AND l.numero_titulo = p_numero_titulo
              AND upper(l.usuario_liberado) = upper(p_usuario_liberado)
              AND date_trunc('day', l.data_vencimento) = date_trunc('day', p_data_vencimento))
         THEN 1 ELSE 0 END
$$;
