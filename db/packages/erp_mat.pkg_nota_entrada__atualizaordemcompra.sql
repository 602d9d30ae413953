-- Settles the purchase orders an incoming invoice delivers (erp_mat.ordem_compra_entregue): the
-- invoice's quantities of each material are received on the approved items of those orders of the
-- same material, in the orders' sequence, each up to what it still awaits, any excess on the last
-- of them; what the invoice received of each order item is kept in erp_mat.entrega_ordem_compra_nota.
-- Run again for the same invoice (its import settled it, its closing comes), it first takes back
-- what the invoice had received and works the receipt again from its current items and orders, so
-- an invoice is never received twice. The order items are locked first: two invoices settling the
-- same order one after the other.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada__atualizaordemcompra(p_nota numeric)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM 1
     FROM erp_mat.item_compra ic
    WHERE (ic.numero_ordem_compra, ic.ano_ordem_compra) IN
          (SELECT oce.numero_ordem_compra, oce.ano_ordem_compra FROM erp_mat.ordem_compra_entregue oce
            WHERE oce.sequencial_nota_entrada = p_nota)
       OR ic.id_item_compra IN (SELECT e.id_item_compra FROM erp_mat.entrega_ordem_compra_nota e
                                 WHERE e.sequencial_nota_entrada = p_nota)
    ORDER BY ic.id_item_compra
      FOR UPDATE;
  PERFORM erp_mat.pkg_nota_entrada__estornaordemcompra(p_nota);
  INSERT INTO erp_mat.entrega_ordem_compra_nota (sequencial_nota_entrada, id_item_compra, quantidade)
  SELECT p_nota, x.id_item_compra,
         CASE WHEN x.ultimo THEN greatest(x.entregue - x.antes, 0)
              ELSE least(greatest(x.entregue - x.antes, 0), x.saldo) END
    FROM (SELECT ic.id_item_compra, e.entregue, greatest(ic.quantidade - ic.quantidade_recebida, 0) AS saldo,
                 coalesce(sum(greatest(ic.quantidade - ic.quantidade_recebida, 0)) OVER (PARTITION BY ic.codigo_material
                     ORDER BY ic.ano_ordem_compra, ic.numero_ordem_compra, ic.id_item_compra
                     ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS antes,
                 row_number() OVER (PARTITION BY ic.codigo_material ORDER BY ic.ano_ordem_compra DESC,
                     ic.numero_ordem_compra DESC, ic.id_item_compra DESC) = 1 AS ultimo
            FROM erp_mat.ordem_compra_entregue oce
            JOIN erp_mat.item_compra ic ON ic.numero_ordem_compra = oce.numero_ordem_compra
                                       AND ic.ano_ordem_compra = oce.ano_ordem_compra AND ic.aprovado = 1
            JOIN (SELECT i.codigo_material, sum(coalesce(i.quantidade, 0)) AS entregue FROM erp_mat.item_entrada i
                   WHERE i.sequencial_nota_entrada = p_nota GROUP BY i.codigo_material) e
              ON e.codigo_material = ic.codigo_material
           WHERE oce.sequencial_nota_entrada = p_nota) x
   WHERE CASE WHEN x.ultimo THEN greatest(x.entregue - x.antes, 0)
              ELSE least(greatest(x.entregue - x.antes, 0), x.saldo) END > 0;
  UPDATE erp_mat.item_compra ic SET quantidade_recebida = ic.quantidade_recebida + e.quantidade
    FROM erp_mat.entrega_ordem_compra_nota e
   WHERE e.sequencial_nota_entrada = p_nota AND e.id_item_compra = ic.id_item_compra;
END $$;
