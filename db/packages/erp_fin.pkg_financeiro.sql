-- Stand-in of ERP_FIN.PKG_FINANCEIRO, as far as the receivable titles call it.

-- The due date moved to the next working day: a date that falls on a Saturday or a Sunday moves
-- to the Monday after; any other date comes back unchanged. Null stays null.
CREATE FUNCTION erp_fin.pkg_financeiro__vencimento_prorrogado(p_empresa numeric, p_vencimento timestamp)
  RETURNS timestamp
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE extract(isodow FROM p_vencimento)
           WHEN 6 THEN date_trunc('day', p_vencimento) + interval '2 day'
           WHEN 7 THEN date_trunc('day', p_vencimento) + interval '1 day'
           ELSE p_vencimento END
$$;
