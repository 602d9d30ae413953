-- Stand-in of ERP_FIN.PKG_CLIENTE: the credit figures of a client.

-- The client's credit limit; 0 when it has none.
CREATE FUNCTION erp_fin.pkg_cliente__limite_credito(p_codigo_cliente bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce((SELECT limite_credito FROM erp_fin.cliente WHERE codigo_cliente = p_codigo_cliente), 0) $$;

-- What the client owes today: the open amount of its receivable titles and its post-dated cheques
-- not yet cleared (a title settled by such a cheque is still owed until the cheque is paid).
CREATE FUNCTION erp_fin.pkg_cliente__valor_debito(p_codigo_cliente bigint) RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN coalesce((SELECT sum(erp_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber, localtimestamp(0)))
                     FROM erp_fin.titulo_receber t
                    WHERE t.codigo_cliente = p_codigo_cliente), 0)
       + coalesce((SELECT sum(c.valor) FROM erp_fin.cheque_pre c
                    WHERE c.codigo_cliente = p_codigo_cliente AND c.data_baixa IS NULL), 0);
END $$;

-- The value of the client's orders not yet invoiced nor cancelled (the two flags are kept for
-- the callers' signature).
CREATE FUNCTION erp_fin.pkg_cliente__pedidos_pendentes(p_codigo_cliente bigint, p_opcao1 numeric,
                                                       p_opcao2 numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN (SELECT coalesce(sum(erp_ven.valor_pedido(pd.sequencial_pedido)), 0)
            FROM erp_ven.pedido pd
           WHERE pd.codigo_cliente = p_codigo_cliente
             AND pd.situacao IN ('E', 'A')
             AND pd.data_faturamento IS NULL);
END $$;

-- The client's name: the trade name, else the company name.
CREATE FUNCTION erp_fin.pkg_cliente__retorna_nome_cliente(p_codigo_cliente bigint, p_codigo_empresa bigint)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$ SELECT coalesce(nome_fantazia, razao_social) FROM erp_fin.cliente WHERE codigo_cliente = p_codigo_cliente $$;

-- The delivery text of a client's place: street, number, district, town and state of the place,
-- or of the client's own address when the place is null or unknown.
CREATE FUNCTION erp_fin.pkg_cliente__retorna_local_entrega(p_codigo_cliente bigint, p_sequencial_local_entrega bigint)
  RETURNS varchar
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_texto varchar;
BEGIN
  SELECT concat_ws(' - ', concat_ws(', ', l.endereco, l.numero), l.bairro, concat_ws('/', l.cidade, l.uf))
    INTO v_texto
    FROM erp_fin.local_entrega l
   WHERE l.codigo_cliente = p_codigo_cliente AND l.sequencial_local_entrega = p_sequencial_local_entrega;
  IF v_texto IS NULL THEN
    SELECT concat_ws(' - ', concat_ws(', ', c.endereco, c.numero), c.bairro, concat_ws('/', c.cidade, c.uf))
      INTO v_texto
      FROM erp_fin.cliente c
     WHERE c.codigo_cliente = p_codigo_cliente;
  END IF;
  RETURN v_texto;
END $$;
