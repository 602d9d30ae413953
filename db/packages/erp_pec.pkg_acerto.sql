-- Stand-in of ERP_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE: the incentive map number of the
-- settlement of an incoming invoice; null when it has none.
CREATE FUNCTION erp_pec.pkg_acerto__numero_mapa_incentivo_precoce(p_sequencial_nota_entrada bigint)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT numero_mapa FROM erp_pec.acerto_incentivo_precoce WHERE sequencial_nota_entrada = p_sequencial_nota_entrada
$$;
