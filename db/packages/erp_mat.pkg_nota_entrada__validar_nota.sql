-- Stand-in of ERP_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA: the conference of an incoming invoice with
-- the purchase orders it delivers. The open findings of the orders' conference ('NO') are
-- written again each time; resolved findings and those of the physical reception stay.
--   * a category that requires an order and an invoice without one: a divergence;
--   * per material of the invoice's items, against the items of its linked orders:
--       - not ordered: a divergence;
--       - a quantity above what is still to receive (ordered less received), beyond the company's
--         quantity tolerance: a divergence;
--       - a unit price above the ordered one beyond the price tolerance: a divergence; below it: a
--         warning;
--       - an IPI differing by more than a cent from the order's IPI for the quantity: a warning.
-- Values are written as plain decimal texts (quantities with 4 places, amounts with 2).
CREATE FUNCTION erp_mat.pkg_nota_entrada__validar_nota(p_nota numeric)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_exige    integer;
  v_ordens   integer;
  v_tol_qtd  numeric;
  v_tol_prc  numeric;
  r          record;
BEGIN
  DELETE FROM erp_mat.nota_entrada_divergencia
   WHERE sequencial_nota_entrada = p_nota AND tipo_divergencia = 'NO' AND situacao <> 'R';

  SELECT coalesce(c.obrigatorio_ordem_compra, 0), coalesce(pm.tolerancia_quantidade_oc, 0),
         coalesce(pm.tolerancia_preco_oc, 0)
    INTO v_exige, v_tol_qtd, v_tol_prc
    FROM erp_mat.nota_entrada n
    LEFT JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
    LEFT JOIN erp_mat.parametro_materiais pm ON pm.codigo_empresa = n.codigo_empresa
   WHERE n.sequencial_nota_entrada = p_nota;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  SELECT count(*) INTO v_ordens FROM erp_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = p_nota;
  IF v_ordens = 0 THEN
    IF v_exige = 1 THEN
      INSERT INTO erp_mat.nota_entrada_divergencia (sequencial_nota_entrada, descricao, valor_a, valor_b, tipo)
      VALUES (p_nota, 'Nota de Entrada sem Ordem de Compra vinculada.', NULL, NULL, 'O');
    END IF;
    RETURN;
  END IF;

  FOR r IN
    SELECT i.codigo_material, m.descricao, sum(coalesce(i.quantidade, 0)) AS quantidade,
           sum(coalesce(i.valor_total, 0)) AS valor, sum(coalesce(i.valor_ipi_nfe, 0)) AS ipi,
           o.itens, o.saldo, o.preco, o.ipi_unitario
      FROM erp_mat.item_entrada i
      LEFT JOIN erp_mat.material m ON m.codigo_material = i.codigo_material
      LEFT JOIN LATERAL (
        SELECT count(*) AS itens,
               sum(ic.quantidade - ic.quantidade_recebida + coalesce(en.quantidade, 0)) AS saldo,
               max(ic.valor_unitario) AS preco,
               CASE WHEN sum(ic.quantidade) > 0 THEN sum(coalesce(ic.valor_ipi, 0)) / sum(ic.quantidade) END AS ipi_unitario
          FROM erp_mat.ordem_compra_entregue oce
          JOIN erp_mat.item_compra ic ON ic.numero_ordem_compra = oce.numero_ordem_compra
                                     AND ic.ano_ordem_compra = oce.ano_ordem_compra
          -- what this invoice itself already received (its import settled the order): still its to deliver
          LEFT JOIN erp_mat.entrega_ordem_compra_nota en ON en.id_item_compra = ic.id_item_compra
                                                        AND en.sequencial_nota_entrada = p_nota
         WHERE oce.sequencial_nota_entrada = p_nota AND ic.codigo_material = i.codigo_material AND ic.aprovado = 1) o ON true
     WHERE i.sequencial_nota_entrada = p_nota AND i.codigo_material IS NOT NULL
     GROUP BY i.codigo_material, m.descricao, o.itens, o.saldo, o.preco, o.ipi_unitario
     ORDER BY i.codigo_material
  LOOP
    IF r.itens = 0 THEN
      INSERT INTO erp_mat.nota_entrada_divergencia (sequencial_nota_entrada, descricao, valor_a, valor_b, tipo, codigo_material)
      VALUES (p_nota, 'Material ' || r.codigo_material || ' - ' || coalesce(r.descricao, '') ||
                      ' não consta nas Ordens de Compra da nota.',
              to_char(r.quantidade, 'FM9999999990.0000'), '0.0000', 'O', r.codigo_material);
      CONTINUE;
    END IF;
    IF r.quantidade > r.saldo * (1 + v_tol_qtd / 100) THEN
      INSERT INTO erp_mat.nota_entrada_divergencia (sequencial_nota_entrada, descricao, valor_a, valor_b, tipo, codigo_material)
      VALUES (p_nota, 'Quantidade do material ' || r.codigo_material || ' - ' || coalesce(r.descricao, '') ||
                      ' maior que o saldo da Ordem de Compra.',
              to_char(r.quantidade, 'FM9999999990.0000'), to_char(r.saldo, 'FM9999999990.0000'), 'O', r.codigo_material);
    END IF;
    IF r.quantidade > 0 AND round(r.valor / r.quantidade, 6) > round(r.preco * (1 + v_tol_prc / 100), 6) THEN
      INSERT INTO erp_mat.nota_entrada_divergencia (sequencial_nota_entrada, descricao, valor_a, valor_b, tipo, codigo_material)
      VALUES (p_nota, 'Preço unitário do material ' || r.codigo_material || ' - ' || coalesce(r.descricao, '') ||
                      ' maior que o da Ordem de Compra.',
              to_char(r.valor / r.quantidade, 'FM9999999990.00'), to_char(r.preco, 'FM9999999990.00'), 'O', r.codigo_material);
    ELSIF r.quantidade > 0 AND round(r.valor / r.quantidade, 6) < round(r.preco * (1 - v_tol_prc / 100), 6) THEN
      INSERT INTO erp_mat.nota_entrada_divergencia (sequencial_nota_entrada, descricao, valor_a, valor_b, tipo, codigo_material)
      VALUES (p_nota, 'Preço unitário do material ' || r.codigo_material || ' - ' || coalesce(r.descricao, '') ||
                      ' menor que o da Ordem de Compra.',
              to_char(r.valor / r.quantidade, 'FM9999999990.00'), to_char(r.preco, 'FM9999999990.00'), 'A', r.codigo_material);
    END IF;
    IF abs(r.ipi - round(coalesce(r.ipi_unitario, 0) * r.quantidade, 2)) > 0.01 THEN
      INSERT INTO erp_mat.nota_entrada_divergencia (sequencial_nota_entrada, descricao, valor_a, valor_b, tipo, codigo_material)
      VALUES (p_nota, 'Valor do IPI do material ' || r.codigo_material || ' - ' || coalesce(r.descricao, '') ||
                      ' difere do da Ordem de Compra.',
              to_char(r.ipi, 'FM9999999990.00'), to_char(round(coalesce(r.ipi_unitario, 0) * r.quantidade, 2), 'FM9999999990.00'),
              'A', r.codigo_material);
    END IF;
  END LOOP;
END
$$;
