-- Stand-ins of the freight calculations of ERP_VEN.PKG_ROMANEIO. Both write each order's freight
-- payable to the carrier (VALOR_FRETE_PAGAR) and the load list's total (VALOR_FRETE); the gross
-- weight of an order is the sum of its items' gross weights (the quantity to bill when none).
--
-- Manual: the typed rate times the vehicle's capacity, shared by gross weight among the orders
-- that take part in the apportionment (RATEIO_FRETE, null as 1) to the cent, the remainder on the
-- heaviest, each plus its extra expense;
-- when the load is above the capacity each order pays the rate on its own weight. An order out of
-- the apportionment pays only its extra expense. The total is the sum of the orders'.
CREATE FUNCTION erp_ven.pkg_romaneio__calcular_frete_manual(p_sequencial_romaneio bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_taxa       numeric;
  v_capacidade numeric;
  v_peso_total numeric;
  v_resto      numeric;
  v_maior      bigint;
BEGIN
  SELECT coalesce(r.valor_frete_tabela, 0), coalesce(e.capacidade_carga, 0) INTO v_taxa, v_capacidade
    FROM erp_ven.romaneio r LEFT JOIN erp_fro.equipamento e ON e.codigo_equipamento = r.codigo_veiculo
   WHERE r.sequencial_romaneio = p_sequencial_romaneio;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Romaneio % não encontrado', p_sequencial_romaneio;
  END IF;
  CREATE TEMP TABLE IF NOT EXISTS frete_pesos_manual (sequencial_pedido bigint, rateio integer, despesa numeric, peso numeric)
    ON COMMIT DROP;
  DELETE FROM frete_pesos_manual;
  INSERT INTO frete_pesos_manual
  SELECT p.sequencial_pedido, coalesce(p.rateio_frete, 1), coalesce(p.despesa_adicional, 0),
         coalesce((SELECT sum(coalesce(i.quantidade_peso_bruto, coalesce(i.quantidade_faturar, 0)))
                     FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido), 0)
    FROM erp_ven.pedido p WHERE p.sequencial_romaneio = p_sequencial_romaneio;
  SELECT coalesce(sum(peso), 0) INTO v_peso_total FROM frete_pesos_manual WHERE rateio = 1;
  UPDATE erp_ven.pedido p
     SET valor_frete_pagar = CASE WHEN f.rateio <> 1 THEN f.despesa
                                  WHEN f.peso = 0 THEN 0
                                  WHEN v_peso_total > v_capacidade THEN round(v_taxa * f.peso + f.despesa, 2)
                                  ELSE round(v_taxa * v_capacidade / nullif(v_peso_total, 0) * f.peso, 2) + f.despesa END
    FROM frete_pesos_manual f
   WHERE p.sequencial_pedido = f.sequencial_pedido;
  -- Within the capacity the truck's freight is shared to the cent: the rounding remainder goes to
  -- the heaviest order of the apportionment, as in the automatic calculation.
  IF v_peso_total > 0 AND v_peso_total <= v_capacidade THEN
    SELECT round(v_taxa * v_capacidade, 2) - coalesce(sum(round(v_taxa * v_capacidade / v_peso_total * f.peso, 2)), 0)
      INTO v_resto FROM frete_pesos_manual f WHERE f.rateio = 1 AND f.peso > 0;
    SELECT f.sequencial_pedido INTO v_maior FROM frete_pesos_manual f WHERE f.rateio = 1 AND f.peso > 0
     ORDER BY f.peso DESC, f.sequencial_pedido LIMIT 1;
    UPDATE erp_ven.pedido SET valor_frete_pagar = valor_frete_pagar + v_resto WHERE sequencial_pedido = v_maior;
  END IF;
  UPDATE erp_ven.romaneio r
     SET valor_frete = (SELECT coalesce(sum(p.valor_frete_pagar), 0) FROM erp_ven.pedido p
                         WHERE p.sequencial_romaneio = p_sequencial_romaneio)
   WHERE r.sequencial_romaneio = p_sequencial_romaneio;
  DELETE FROM frete_pesos_manual;
END;
$$;

-- Automatic: the destination price of the carrier's freight calculation for the load list's
-- delivery sector gives the kind of rate: a closed or combined value is the freight itself, a km
-- price is paid per km of the sector's distance, a kg price on the vehicle's capacity (on the
-- gross weight when the load is above it or the calculation ignores the capacity). Unloading,
-- toll, insurance and extra expenses of the load list are added, and with "pay the delivery fee"
-- the fee once for every order above the deliveries the calculation includes. The total is shared
-- by gross weight among the orders in the apportionment, to the cent, the rounding remainder on
-- the heaviest; an order that charges freight to its client receives its share as its freight.
CREATE FUNCTION erp_ven.pkg_romaneio__calcular_frete_automatico(p_sequencial_romaneio bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  r             record;
  c             record;
  v_distancia   numeric;
  v_capacidade  numeric;
  v_peso_total  numeric;
  v_peso_rateio numeric;
  v_pedidos     integer;
  v_base        numeric;
  v_total       numeric;
  v_rateado     numeric;
  v_maior       bigint;
BEGIN
  SELECT * INTO r FROM erp_ven.romaneio WHERE sequencial_romaneio = p_sequencial_romaneio;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Romaneio % não encontrado', p_sequencial_romaneio;
  END IF;
  SELECT i.tipo_valor, cf.valor_entrega, cf.quantidade_entrega, cf.desconsiderar_capacidade INTO c
    FROM erp_ven.transportadora_frete_venda t
    JOIN erp_ven.calculo_frete cf ON cf.id_calculo_frete = t.id_calculo_frete
    LEFT JOIN erp_ven.preco_frete_destino_item i
      ON i.id_calculo_frete = cf.id_calculo_frete AND (i.id_setor_entrega IS NULL OR i.id_setor_entrega = r.id_setor_entrega)
   WHERE t.codigo_empresa = r.codigo_empresa AND t.sequencial_transportadora = r.sequencial_transportadora
   ORDER BY i.id_setor_entrega NULLS LAST, i.id_preco_frete_destino_item
   LIMIT 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'A transportadora % não possui cálculo de frete para a empresa %', r.sequencial_transportadora,
      r.codigo_empresa;
  END IF;
  v_distancia := coalesce((SELECT s.distancia_km FROM erp_ven.setor_entrega s
                            WHERE s.codigo_setor_entrega = r.codigo_setor_entrega), 0);
  v_capacidade := coalesce((SELECT e.capacidade_carga FROM erp_fro.equipamento e
                             WHERE e.codigo_equipamento = r.codigo_veiculo), 0);

  CREATE TEMP TABLE IF NOT EXISTS frete_pesos_automatico (sequencial_pedido bigint, rateio integer, peso numeric) ON COMMIT DROP;
  DELETE FROM frete_pesos_automatico;
  INSERT INTO frete_pesos_automatico
  SELECT p.sequencial_pedido, coalesce(p.rateio_frete, 1),
         coalesce((SELECT sum(coalesce(i.quantidade_peso_bruto, coalesce(i.quantidade_faturar, 0)))
                     FROM erp_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido), 0)
    FROM erp_ven.pedido p WHERE p.sequencial_romaneio = p_sequencial_romaneio;
  SELECT coalesce(sum(peso), 0), count(*), coalesce(sum(peso) FILTER (WHERE rateio = 1), 0)
    INTO v_peso_total, v_pedidos, v_peso_rateio FROM frete_pesos_automatico;

  v_base := coalesce(r.valor_frete_tabela, 0) *
            CASE coalesce(c.tipo_valor, 'P')
              WHEN 'F' THEN 1
              WHEN 'C' THEN 1
              WHEN 'M' THEN v_distancia
              ELSE CASE WHEN v_capacidade >= v_peso_total AND coalesce(c.desconsiderar_capacidade, 0) <> 1
                        THEN v_capacidade ELSE v_peso_total END
            END;
  v_total := round(v_base, 2) + coalesce(r.valor_descarga, 0) + coalesce(r.valor_pedagio, 0) + coalesce(r.valor_seguro, 0)
             + coalesce(r.despesa_adicional_frete, 0);
  IF coalesce(r.pagar_entrega, 0) = 1 AND v_pedidos > coalesce(c.quantidade_entrega, 0) THEN
    v_total := v_total + round(coalesce(c.valor_entrega, 0) / 1000, 2) * (v_pedidos - coalesce(c.quantidade_entrega, 0));
  END IF;
  v_total := round(v_total, 2);

  UPDATE erp_ven.pedido p
     SET valor_frete_pagar = CASE WHEN f.rateio = 1 AND v_peso_rateio > 0 THEN round(v_total * f.peso / nullif(v_peso_rateio, 0), 2) ELSE 0 END,
         rateio_frete = f.rateio
    FROM frete_pesos_automatico f
   WHERE p.sequencial_pedido = f.sequencial_pedido;
  IF v_peso_rateio > 0 THEN
    SELECT coalesce(sum(p.valor_frete_pagar), 0) INTO v_rateado FROM erp_ven.pedido p
     WHERE p.sequencial_romaneio = p_sequencial_romaneio;
    SELECT f.sequencial_pedido INTO v_maior FROM frete_pesos_automatico f WHERE f.rateio = 1
     ORDER BY f.peso DESC, f.sequencial_pedido LIMIT 1;
    UPDATE erp_ven.pedido SET valor_frete_pagar = valor_frete_pagar + (v_total - v_rateado)
     WHERE sequencial_pedido = v_maior;
  END IF;
  UPDATE erp_ven.pedido p
     SET valor_frete = p.valor_frete_pagar
   WHERE p.sequencial_romaneio = p_sequencial_romaneio AND coalesce(p.cobrar_frete_venda, 0) = 1;
  UPDATE erp_ven.romaneio SET valor_frete = v_total WHERE sequencial_romaneio = p_sequencial_romaneio;
  DELETE FROM frete_pesos_automatico;
END;
$$;
