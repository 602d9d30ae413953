-- What the receivable titles of one invoice are made from (erp_ven.pkg_nota_saida__gera_titulos_notas).
CREATE TYPE erp_ven.titulos_nota AS (
  nota numeric, empresa numeric, cliente numeric, pedido numeric, especie numeric, condicao numeric,
  representante numeric, romaneio numeric, numero numeric, data timestamp, total numeric);

-- The receivable titles of invoices: for each, the instalments of its payment condition (the last
-- one takes what the others leave of the total), or one title at the billing date when the
-- condition has no instalments; each tied to the invoice and its order. An invoice without a
-- positive total has none. The titles' keys follow the invoices in the order given, and within an
-- invoice its instalments. Shared by the load list's billing and the marchant invoices.
CREATE FUNCTION erp_ven.pkg_nota_saida__gera_titulos_notas(p_notas erp_ven.titulos_nota[]) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  WITH parcela AS (
    -- instalment k of n: an even share truncated to the cent, the last the remainder
    SELECT n.ordem, q.k, n.nota, n.empresa, n.cliente, n.pedido, n.especie, n.representante, n.romaneio, n.numero,
           n.data, n.data + q.dias * interval '1 day' AS vencimento,
           CASE WHEN q.k = q.n THEN (n.total - (q.n - 1) * trunc(n.total / q.n, 2))::numeric(15,2)
                ELSE trunc(n.total / q.n, 2)::numeric(15,2) END AS valor
      FROM unnest(p_notas) WITH ORDINALITY AS n(nota, empresa, cliente, pedido, especie, condicao, representante,
                                               romaneio, numero, data, total, ordem)
     CROSS JOIN LATERAL (
       SELECT coalesce(c.dias, 0) AS dias, row_number() OVER (ORDER BY c.numero_parcela) AS k, count(*) OVER () AS n
         FROM erp_ven.parcela_condicao c WHERE c.sequencial_condicao_pagamento = n.condicao
       UNION ALL
       SELECT 0, 1, 1
        WHERE NOT EXISTS (SELECT 1 FROM erp_ven.parcela_condicao c WHERE c.sequencial_condicao_pagamento = n.condicao)) q
     WHERE (n.total <= 0) IS NOT TRUE),
  -- the titles' keys taken in the invoices' order, then their instalments'
  titulo AS MATERIALIZED (
    SELECT nextval('erp_fin.sq_titulo_receber') AS titulo, o.*
      FROM (SELECT * FROM parcela ORDER BY ordem, k) o),
  gravado AS (
    INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,
                                        codigo_cliente, numero_titulo, id_especie_cobranca,
                                        sequencial_especie_titulo, codigo_empenho, codigo_banco, sequencial_conta_corrente, data_emissao,
                                        data_vencimento, data_vencimento_original, valor, sequencial_nota_saida,
                                        codigo_representante, origem, sequencial_romaneio, situacao_aprovacao,
                                        situacao_duplicata)
    SELECT t.titulo, t.empresa, t.empresa, t.cliente, t.numero || '-' || t.k, t.especie,
           ec.sequencial_especie_titulo, ec.codigo_empenho, ec.codigo_banco, b.sequencial_conta_corrente, t.data,
           t.vencimento, t.vencimento, t.valor, t.nota, t.representante, 'F', t.romaneio, 'A', 'G'
      FROM titulo t
      LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.especie
      LEFT JOIN erp_fin.banco b ON b.codigo_banco = ec.codigo_banco
     ORDER BY t.titulo)
  INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,
                                                     sequencial_pedido, id_relacionamento_titulo_receb)
  SELECT r.titulo, r.nota, r.pedido, nextval('erp_fin.sq_relacionamento_titulo_receb')
    FROM (SELECT titulo, nota, pedido FROM titulo ORDER BY titulo) r;
END;
$$;

-- The receivable titles of one invoice (erp_ven.pkg_nota_saida__gera_titulos_notas).
CREATE FUNCTION erp_ven.pkg_nota_saida__gera_titulos_nota(
    p_nota numeric, p_empresa numeric, p_cliente numeric, p_pedido numeric, p_especie numeric, p_condicao numeric,
    p_representante numeric, p_romaneio numeric, p_numero numeric, p_data timestamp, p_total numeric) RETURNS void
  LANGUAGE sql
AS $$
  SELECT erp_ven.pkg_nota_saida__gera_titulos_notas(
           ARRAY[ROW(p_nota, p_empresa, p_cliente, p_pedido, p_especie, p_condicao, p_representante, p_romaneio,
                     p_numero, p_data, p_total)::erp_ven.titulos_nota])
$$;

-- Stand-in of ERP_VEN.PKG_NOTA_SAIDA.FATURAMENTO: bills one load list.
--
-- Contract (what the billing desk relies on): in the caller's transaction, every approved order
-- (situacao 'A') of the load list that has items to bill becomes one outgoing invoice
-- (erp_mat.nota_saida, origin 'F', numbered by erp_mat.reserva_numeros_nfe under the company's row
-- lock) with one item per order item (erp_ven.item_saida_produto) and the receivable titles of
-- the order's payment condition (erp_fin.titulo_receber, linked through
-- erp_fin.relacionamento_titulo_receber); the order becomes 'F' with the billing date. For a
-- company that issues NF-e (erp_ven.parametros.utiliza_nfe 1) each invoice also gets its
-- electronic document in typing (erp_nfe.pkg_nota_fiscal__gerar_nfe).
-- Values: each item is worth erp_ven.valor_item_pedido less the item's discount (percent),
-- rounded to the cent, as the taxation and the invoice editor value it; the invoice's products
-- the sum of its items, the instalments the invoice value split evenly with the remainder cents
-- on the last one.
-- The item keeps the price and the charged quantity, so that its NF-e carries the gross value and
-- the discount apart (vProd - vDesc = the item's value). The invoice's total adds the items'
-- ICMS substitution and IPI the taxation gives them. Title numbers: "<invoice>-<instalment>".
-- Each title carries the order's company as its company and local company, and from the order's
-- collection species its title species, its commitment (codigo_empenho), its bank and that bank's
-- collection account, which the receivables list and the boleto generation read.
-- The billing date is p_data, or the server's date when null. Orders in other situations are
-- left alone; an order already billed is not billed again. The load list row stays locked until
-- the caller ends the transaction, so the same load list is never billed twice at once.
-- Errors raise and leave the rollback to the caller.
-- The orders are billed together, each step one statement for all of them (invoices, items,
-- totals, taxes, titles): the invoices, their items and their titles take their keys and numbers
-- in the orders' key order, as one order after the other would.
CREATE FUNCTION erp_ven.pkg_nota_saida__faturamento(p_sequencial_romaneio bigint,
                                                    p_data timestamp DEFAULT NULL)
  RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_romaneio   erp_ven.romaneio%ROWTYPE;
  v_data       timestamp(0) := coalesce(date_trunc('day', p_data), date_trunc('day', localtimestamp));
  v_pedidos    bigint[];
  v_notas      bigint[];
  v_empresas   integer[] := '{}';
  v_primeiros  integer[] := '{}';
  v_empresa    record;
  v_nfe        bigint;
  v_recusa     record;
BEGIN
  SELECT * INTO v_romaneio FROM erp_ven.romaneio
   WHERE sequencial_romaneio = p_sequencial_romaneio FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Romaneio % não encontrado.', p_sequencial_romaneio;
  END IF;
  IF v_romaneio.situacao = 'C' THEN
    RAISE EXCEPTION 'Romaneio % está cancelado.', p_sequencial_romaneio;
  END IF;

  -- The approved orders, locked; those with an item to bill, in key order.
  SELECT array_agg(x.sequencial_pedido ORDER BY x.sequencial_pedido) FILTER (WHERE x.fatura) INTO v_pedidos
    FROM (SELECT p.sequencial_pedido,
                 EXISTS (SELECT 1 FROM erp_ven.item_pedido i
                          WHERE i.sequencial_pedido = p.sequencial_pedido
                            AND coalesce(i.quantidade, 0) > 0 AND coalesce(i.rotulo, ' ') <> 'CANCELADO') AS fatura
            FROM erp_ven.pedido p
           WHERE p.sequencial_romaneio = p_sequencial_romaneio AND p.situacao = 'A'
           ORDER BY p.sequencial_pedido
             FOR UPDATE OF p) x;
  IF v_pedidos IS NULL THEN
    RETURN 0;
  END IF;

  -- Each company's numbers in one block: its invoices take the numbers after its counter's in the
  -- orders' key order.
  FOR v_empresa IN
    SELECT p.codigo_empresa, count(*)::integer AS notas FROM erp_ven.pedido p
     WHERE p.sequencial_pedido = ANY (v_pedidos)
     GROUP BY p.codigo_empresa ORDER BY min(p.sequencial_pedido)
  LOOP
    v_empresas := v_empresas || v_empresa.codigo_empresa;
    v_primeiros := v_primeiros || erp_mat.reserva_numeros_nfe(v_empresa.codigo_empresa, 'NS', v_empresa.notas);
  END LOOP;

  WITH nova AS (
    INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, sequencial_pedido,
                                    situacao, nota_saida, serie, especie, origem, sequencial_romaneio,
                                    codigo_cliente, data_emissao, data_saida, usuario_criacao,
                                    sequencial_categoria_pedido)
    SELECT nextval('erp_mat.sq_nota_saida'), x.codigo_empresa, x.numero, x.sequencial_pedido, 'G', x.numero, '1', 'NF',
           'F', p_sequencial_romaneio, x.codigo_cliente, v_data, v_data, upper(session_user),
           x.sequencial_categoria_pedido
      FROM (SELECT p.codigo_empresa, p.sequencial_pedido, p.codigo_cliente, p.sequencial_categoria_pedido,
                   f.primeiro + row_number() OVER (PARTITION BY p.codigo_empresa ORDER BY p.sequencial_pedido) - 1 AS numero
              FROM erp_ven.pedido p
              JOIN unnest(v_empresas, v_primeiros) AS f(empresa, primeiro) ON f.empresa = p.codigo_empresa
             WHERE p.sequencial_pedido = ANY (v_pedidos)
             ORDER BY p.sequencial_pedido) x
    RETURNING sequencial_nota_saida)
  SELECT array_agg(sequencial_nota_saida ORDER BY sequencial_nota_saida) INTO v_notas FROM nova;

  -- The item's quantity and unit are those its price is in: a box sold by weight (priced by the
  -- kilogram) is its weight in kilograms, the boxes being the invoice's volumes.
  INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_item_pedido,
                                          sequencial_produto, quantidade, valor_unitario, valor_total,
                                          tipo_unidade_medida, desconto, peso, codigo_unidade_medida)
  SELECT nextval('erp_ven.sq_item_saida_produto'), n.sequencial_nota_saida, i.sequencial_item_pedido, i.sequencial_produto,
         CASE WHEN coalesce(i.valor_unitario, 0) = 0 THEN i.quantidade
              ELSE erp_ven.valor_item_pedido(i, pr) / i.valor_unitario END,
         i.valor_unitario,
         round(erp_ven.valor_item_pedido(i, pr) - erp_ven.valor_item_pedido(i, pr) * coalesce(i.desconto, 0) / 100, 2),
         i.tipo_unidade_medida, i.desconto,
         coalesce(nullif(i.quantidade_peso, 0), i.quantidade * coalesce(i.peso_medio_estoque, pr.peso_liquido, 0)),
         CASE WHEN erp_ven.item_pedido_por_peso(i, pr) THEN coalesce(pr.codigo_unidade_peso, 'KG')
              ELSE pr.codigo_unidade_medida END
    FROM erp_mat.nota_saida n
    JOIN erp_ven.item_pedido i ON i.sequencial_pedido = n.sequencial_pedido
    LEFT JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
   WHERE n.sequencial_nota_saida = ANY (v_notas)
     AND coalesce(i.quantidade, 0) > 0 AND coalesce(i.rotulo, ' ') <> 'CANCELADO'
   ORDER BY n.sequencial_nota_saida, i.sequencial_item_pedido;

  -- Totals, weights and the boxes sold by weight as the volumes.
  UPDATE erp_mat.nota_saida n
     SET valor_produtos = t.total, valor_total = t.total, peso_liquido = t.peso, peso_bruto = t.peso,
         quantidade_volumes = CASE WHEN t.caixas > 0 THEN t.caixas END,
         especie_volumes = CASE WHEN t.caixas > 0 THEN 'CAIXAS' END
    FROM (SELECT ns.sequencial_nota_saida, coalesce(s.total, 0)::numeric(15,2) AS total, coalesce(s.peso, 0) AS peso,
                 c.caixas
            FROM erp_mat.nota_saida ns
            LEFT JOIN (SELECT x.sequencial_nota_saida, sum(x.valor_total) AS total, sum(x.peso) AS peso
                         FROM erp_ven.item_saida_produto x WHERE x.sequencial_nota_saida = ANY (v_notas)
                        GROUP BY x.sequencial_nota_saida) s ON s.sequencial_nota_saida = ns.sequencial_nota_saida
            LEFT JOIN (SELECT i.sequencial_pedido, sum(i.quantidade) AS caixas
                         FROM erp_ven.item_pedido i
                         JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
                        WHERE i.sequencial_pedido = ANY (v_pedidos)
                          AND coalesce(i.quantidade, 0) > 0 AND coalesce(i.rotulo, ' ') <> 'CANCELADO'
                          AND erp_ven.item_pedido_por_peso(i, pr) AND pr.codigo_unidade_medida = 'CX'
                        GROUP BY i.sequencial_pedido) c ON c.sequencial_pedido = ns.sequencial_pedido
           WHERE ns.sequencial_nota_saida = ANY (v_notas)) t
   WHERE n.sequencial_nota_saida = t.sequencial_nota_saida;

  -- An invoice the taxation refuses (a share owed to the destination without its rate) ends the
  -- billing at its order, as billing the orders one after the other did: the invoices before it
  -- are carried on to their NF-e first, so that the refusal the clerk reads is the first order's,
  -- whichever step refuses it. Nothing is kept either way.
  SELECT r.sequencial_nota_saida, r.mensagem INTO v_recusa
    FROM erp_ven.pkg_nota_saida__recusa_difal_notas(v_notas) r;
  IF FOUND THEN
    v_notas := ARRAY(SELECT k FROM unnest(v_notas) k WHERE k < v_recusa.sequencial_nota_saida ORDER BY k);
  END IF;

  -- The invoices' taxes: every item's tax situation, operation nature and ICMS.
  PERFORM erp_ven.pkg_nota_saida__tributacao_notas(v_notas, false);
  -- The substitution and the IPI the items owe are charged to the client with the products: the
  -- invoice's total (its NF-e's vNF) and so its titles add them. A billed invoice carries no
  -- freight or discount of its own to share out over its items.
  UPDATE erp_mat.nota_saida n
     SET valor_icms_st = t.st, valor_ipi = t.ipi, valor_total = erp_ven.pkg_nota_saida__total(n.sequencial_nota_saida, 0, 0)
    FROM (SELECT x.sequencial_nota_saida, nullif(sum(coalesce(x.valor_icms_st, 0)), 0) AS st,
                 nullif(sum(coalesce(x.valor_ipi, 0)), 0) AS ipi
            FROM erp_ven.item_saida_produto x
           WHERE x.sequencial_nota_saida = ANY (v_notas) AND (x.valor_icms_st > 0 OR x.valor_ipi > 0)
           GROUP BY x.sequencial_nota_saida) t
   WHERE n.sequencial_nota_saida = t.sequencial_nota_saida;

  -- Receivable titles: the instalments of the payment condition, or one at the billing date.
  PERFORM erp_ven.pkg_nota_saida__gera_titulos_notas(ARRAY(
            SELECT ROW(n.sequencial_nota_saida, p.codigo_empresa, p.codigo_cliente, p.sequencial_pedido,
                       p.id_especie_cobranca, p.sequencial_condicao_pagamento, p.codigo_representante,
                       p_sequencial_romaneio, n.nota_saida, v_data, n.valor_total)::erp_ven.titulos_nota
              FROM erp_mat.nota_saida n JOIN erp_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido
             WHERE n.sequencial_nota_saida = ANY (v_notas)
             ORDER BY n.sequencial_nota_saida));

  UPDATE erp_ven.pedido SET situacao = 'F', data_faturamento = v_data
   WHERE sequencial_pedido = ANY (v_pedidos);
  -- A company that issues NF-e gets the electronic document of each invoice, in typing.
  FOR v_nfe IN
    SELECT n.sequencial_nota_saida FROM erp_mat.nota_saida n
     WHERE n.sequencial_nota_saida = ANY (v_notas)
       AND EXISTS (SELECT 1 FROM erp_ven.parametros pa WHERE pa.codigo_empresa = n.codigo_empresa AND pa.utiliza_nfe = 1)
     ORDER BY n.sequencial_nota_saida
  LOOP
    PERFORM erp_nfe.pkg_nota_fiscal__gerar_nfe(v_nfe, 'F', 1);
  END LOOP;
  IF v_recusa.sequencial_nota_saida IS NOT NULL THEN
    RAISE EXCEPTION '%', v_recusa.mensagem;
  END IF;
  RETURN cardinality(v_notas);
END;
$$;

-- Stand-in of ERP_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT: the invoices of the marchant
-- distribution of a load list. Every distribution (erp_ven.distribuicao_marchant with its items)
-- of an order of the load list becomes one outgoing invoice to the distribution's client, dated
-- p_data (the server's date when null), numbered like the billing's, with one item per
-- distribution item (quantity x unit price, to the cent) and the receivable titles of the
-- distribution's payment condition (else the order's), with the distribution's collection species
-- (else the order's), split as the billing splits them. A distribution that has its invoice
-- already is not invoiced again. Returns the number of invoices made; errors raise.
CREATE FUNCTION erp_ven.pkg_nota_saida__gera_nota_marchant(p_sequencial_romaneio bigint,
                                                           p_data timestamp DEFAULT NULL)
  RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_data     timestamp(0) := coalesce(date_trunc('day', p_data), date_trunc('day', localtimestamp));
  v_dist     record;
  v_nota     bigint;
  v_numero   integer;
  v_total    numeric(15,2);
  v_notas    integer := 0;
BEGIN
  PERFORM 1 FROM erp_ven.romaneio WHERE sequencial_romaneio = p_sequencial_romaneio FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Romaneio % não encontrado.', p_sequencial_romaneio;
  END IF;
  FOR v_dist IN
    SELECT d.id_distribuicao_marchant, d.codigo_cliente, p.sequencial_pedido, p.codigo_empresa,
           p.codigo_representante, coalesce(d.sequencial_condicao_pagamento, p.sequencial_condicao_pagamento) AS condicao,
           coalesce(d.id_especie_cobranca, p.id_especie_cobranca) AS especie
      FROM erp_ven.distribuicao_marchant d
      JOIN erp_ven.pedido p ON p.sequencial_pedido = d.sequencial_pedido
     WHERE p.sequencial_romaneio = p_sequencial_romaneio
       AND EXISTS (SELECT 1 FROM erp_ven.distribuicao_marchant_item i
                    WHERE i.id_distribuicao_marchant = d.id_distribuicao_marchant AND coalesce(i.quantidade, 0) > 0)
     ORDER BY d.id_distribuicao_marchant
  LOOP
    CONTINUE WHEN EXISTS (SELECT 1 FROM erp_mat.nota_saida n
                           WHERE n.sequencial_romaneio = p_sequencial_romaneio
                             AND n.sequencial_pedido = v_dist.sequencial_pedido
                             AND n.codigo_cliente = v_dist.codigo_cliente AND coalesce(n.situacao, 'G') <> 'C');
    v_numero := erp_mat.gerar_numero_nfe(v_dist.codigo_empresa, 'NS');
    v_nota := nextval('erp_mat.sq_nota_saida');
    INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, sequencial_pedido, situacao,
                                    nota_saida, serie, especie, origem, sequencial_romaneio, codigo_cliente,
                                    data_emissao, data_saida, usuario_criacao, sequencial_condicao_pagamento)
    VALUES (v_nota, v_dist.codigo_empresa, v_numero, v_dist.sequencial_pedido, 'G', v_numero, '1', 'NF', 'F',
            p_sequencial_romaneio, v_dist.codigo_cliente, v_data, v_data, upper(session_user), v_dist.condicao);
    INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
                                            valor_unitario, valor_total, tipo_unidade_medida, peso)
    SELECT nextval('erp_ven.sq_item_saida_produto'), v_nota, i.sequencial_produto, i.quantidade, i.valor_unitario,
           round(i.quantidade * coalesce(i.valor_unitario, 0), 2), 'U',
           coalesce(i.peso_marchant, i.quantidade * coalesce(pr.peso_liquido, 0))
      FROM erp_ven.distribuicao_marchant_item i
      LEFT JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
     WHERE i.id_distribuicao_marchant = v_dist.id_distribuicao_marchant AND coalesce(i.quantidade, 0) > 0
     ORDER BY i.id_distribuicao_marchant_item;
    SELECT coalesce(sum(valor_total), 0) INTO v_total FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = v_nota;
    UPDATE erp_mat.nota_saida
       SET valor_produtos = v_total, valor_total = v_total,
           peso_liquido = (SELECT sum(peso) FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = v_nota),
           peso_bruto = (SELECT sum(peso) FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = v_nota)
     WHERE sequencial_nota_saida = v_nota;
    PERFORM erp_ven.pkg_nota_saida__gera_titulos_nota(v_nota, v_dist.codigo_empresa, v_dist.codigo_cliente,
              v_dist.sequencial_pedido, v_dist.especie, v_dist.condicao, v_dist.codigo_representante,
              p_sequencial_romaneio, v_numero, v_data, v_total);
    v_notas := v_notas + 1;
  END LOOP;
  RETURN v_notas;
END;
$$;
