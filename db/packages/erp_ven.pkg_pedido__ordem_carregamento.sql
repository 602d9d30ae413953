-- Stand-ins of ERP_VEN.PKG_PEDIDO used by the add-order screens: moving an order one place
-- earlier or later in its load list's loading order. The order trades places with its
-- neighbour (the nearest lower or higher loading order of the same load list); the first or
-- the last order stays where it is.

CREATE FUNCTION erp_ven.pkg_pedido__troca_ordem_carregamento(p_sequencial_romaneio bigint,
                                                              p_sequencial_pedido bigint,
                                                              p_adianta boolean)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_ordem   integer;
  v_vizinho bigint;
  v_ordem_v integer;
BEGIN
  SELECT coalesce(ordem_carregamento, 0) INTO v_ordem
    FROM erp_ven.pedido
   WHERE sequencial_pedido = p_sequencial_pedido AND sequencial_romaneio = p_sequencial_romaneio
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Pedido % não está no romaneio %.', p_sequencial_pedido, p_sequencial_romaneio;
  END IF;
  IF p_adianta THEN
    SELECT sequencial_pedido, ordem_carregamento INTO v_vizinho, v_ordem_v
      FROM erp_ven.pedido
     WHERE sequencial_romaneio = p_sequencial_romaneio AND sequencial_pedido <> p_sequencial_pedido
       AND ordem_carregamento <= v_ordem AND ordem_carregamento > 0
     ORDER BY ordem_carregamento DESC, sequencial_pedido DESC
     LIMIT 1
       FOR UPDATE;
  ELSE
    SELECT sequencial_pedido, ordem_carregamento INTO v_vizinho, v_ordem_v
      FROM erp_ven.pedido
     WHERE sequencial_romaneio = p_sequencial_romaneio AND sequencial_pedido <> p_sequencial_pedido
       AND ordem_carregamento >= v_ordem
     ORDER BY ordem_carregamento, sequencial_pedido
     LIMIT 1
       FOR UPDATE;
  END IF;
  IF v_vizinho IS NULL THEN
    RETURN;
  END IF;
  IF v_ordem_v = v_ordem THEN
    -- Two orders sharing a loading order: the moved one goes one step past its neighbour.
    v_ordem_v := CASE WHEN p_adianta THEN greatest(v_ordem - 1, 1) ELSE v_ordem + 1 END;
    UPDATE erp_ven.pedido SET ordem_carregamento = v_ordem_v WHERE sequencial_pedido = p_sequencial_pedido;
    RETURN;
  END IF;
  UPDATE erp_ven.pedido SET ordem_carregamento = v_ordem_v WHERE sequencial_pedido = p_sequencial_pedido;
  UPDATE erp_ven.pedido SET ordem_carregamento = v_ordem WHERE sequencial_pedido = v_vizinho;
END;
$$;

CREATE FUNCTION erp_ven.pkg_pedido__adianta_ordem_carregamento(p_sequencial_romaneio bigint, p_sequencial_pedido bigint)
  RETURNS void
  LANGUAGE sql
AS $$ SELECT erp_ven.pkg_pedido__troca_ordem_carregamento(p_sequencial_romaneio, p_sequencial_pedido, true) $$;

CREATE FUNCTION erp_ven.pkg_pedido__retarda_ordem_carregamento(p_sequencial_romaneio bigint, p_sequencial_pedido bigint)
  RETURNS void
  LANGUAGE sql
AS $$ SELECT erp_ven.pkg_pedido__troca_ordem_carregamento(p_sequencial_romaneio, p_sequencial_pedido, false) $$;
