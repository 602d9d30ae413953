-- The split of an order's items among up to 50 stores of the client's network: store n of the
-- order stands in CODIGO_CLIENTE_n of every row of the order, its quantity in QUANTIDADE_n.
CREATE SEQUENCE erp_ven.sq_pedido_distribuicao_rede;
DO $$
DECLARE
  v text := 'CREATE TABLE erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede bigint PRIMARY KEY,'
            ' sequencial_item_pedido bigint NOT NULL';
BEGIN
  FOR n IN 1..50 LOOP
    v := v || format(', codigo_cliente_%s integer', n);
  END LOOP;
  FOR n IN 1..50 LOOP
    v := v || format(', quantidade_%s numeric', n);
  END LOOP;
  EXECUTE v || ')';
END $$;
CREATE UNIQUE INDEX pedido_distribuicao_rede_item ON erp_ven.pedido_distribuicao_rede (sequencial_item_pedido);
