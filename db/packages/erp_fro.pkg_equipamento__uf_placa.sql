-- Stand-in of ERP_FRO.PKG_EQUIPAMENTO.UF_PLACA: the state of a vehicle plate as the fleet
-- register knows it. The fleet register here keeps no plate states: null (the plate's state is
-- then left out of the NF-e).
CREATE FUNCTION erp_fro.pkg_equipamento__uf_placa(p_placa varchar)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT NULL::varchar
$$;
