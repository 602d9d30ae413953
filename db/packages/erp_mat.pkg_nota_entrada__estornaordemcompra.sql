-- Takes back what an incoming invoice received on its purchase orders' items (its rows of
-- erp_mat.entrega_ordem_compra_nota), of every order or, given one (year and number), of that
-- order alone: its reopening, its cancellation while open, an order unlinked from it.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada__estornaordemcompra(p_nota numeric, p_ano integer DEFAULT NULL,
                                                                          p_numero integer DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE erp_mat.item_compra ic SET quantidade_recebida = ic.quantidade_recebida - e.quantidade
    FROM erp_mat.entrega_ordem_compra_nota e
   WHERE e.sequencial_nota_entrada = p_nota AND e.id_item_compra = ic.id_item_compra
     AND (p_ano IS NULL OR (ic.ano_ordem_compra = p_ano AND ic.numero_ordem_compra = p_numero));
  DELETE FROM erp_mat.entrega_ordem_compra_nota e
   WHERE e.sequencial_nota_entrada = p_nota
     AND (p_ano IS NULL OR e.id_item_compra IN (SELECT ic.id_item_compra FROM erp_mat.item_compra ic
                                                 WHERE ic.ano_ordem_compra = p_ano AND ic.numero_ordem_compra = p_numero));
END $$;
