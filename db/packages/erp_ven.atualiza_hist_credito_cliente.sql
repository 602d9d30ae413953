-- Stand-in of ERP_VEN.ATUALIZA_HIST_CREDITO_CLIENTE: refreshing a client's replicated credit
-- history is the central site's work; here the history rows are kept as they are and the call
-- answers 1 (refreshed).
CREATE FUNCTION erp_ven.atualiza_hist_credito_cliente(p_codigo_cliente bigint, p_empresa_local integer) RETURNS integer
  LANGUAGE sql STABLE
AS $$ SELECT 1 $$;
