-- Stand-in of ERP_VEN.PKG_NOTA_SAIDA.TRIBUTACAO: (re)computes the tax lines of an outgoing invoice
-- (erp_fis.tributacao_saida) from its items, inside the caller's transaction. Each item is worth
-- its weight (weight items) or quantity times the unit price less its discount, rounded to cents.
-- ICMS per operation nature and rate: the base less the item's reduction is taxed (1), the
-- reduced part and items without rate are exempt (2); items whose ICMS group has a margin add the
-- substitution (5): ROUND(value × (1 + margin) × (1 − substitution reduction) × (1 − proportional
-- annulment) × internal rate − value × rate, 2). IPI per operation nature and the product's rate (1).
-- Each item keeps its substitution and IPI, which its NF-e states and the billing's total adds.
-- The items sold to another state's final consumer who pays no ICMS also get the destination
-- state's share (DIFAL, erp_ven.pkg_nota_saida__difal), which their NF-e carries.
-- Items without a rate or reduction of their own first take those of their ICMS group; where the
-- items and the invoice keep an ICMS base and value of their own, these are filled as well.
-- The ICMS group row an item takes on an invoice: the row of its product's group for the
-- invoice's order category (its order's when the invoice has none) and the region of the client's
-- state, the first by its key when several match. The taxation and the NF-e read it here.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__item_grupo_icms(p_grupo integer, p_categoria integer,
                                                                     p_pedido bigint, p_regiao varchar)
  RETURNS SETOF erp_ven.item_grupo_icms
  LANGUAGE sql STABLE
AS $$
  SELECT g.* FROM erp_ven.item_grupo_icms g
   WHERE g.sequencial_grupo_icms = p_grupo
     AND g.sequencial_categoria_pedido = coalesce(p_categoria,
           (SELECT pe.sequencial_categoria_pedido FROM erp_ven.pedido pe WHERE pe.sequencial_pedido = p_pedido))
     AND g.codigo_regiao_uf = p_regiao
   ORDER BY g.sequencial_item_grupo_icms LIMIT 1
$$;

-- The taxable items of a set of invoices, with their invoice.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__itens_tributaveis(p_notas bigint[])
  RETURNS TABLE (sequencial_nota_saida bigint, id_item_saida_produto bigint, cfop numeric, aliquota numeric, reducao numeric, valor numeric,
                 aliquota_ipi numeric, base_substituicao numeric, icms_substituicao numeric,
                 aliquota_substituicao numeric)
  LANGUAGE sql STABLE
AS $$
  SELECT i.sequencial_nota_saida, i.id_item_saida_produto, i.codigo_natureza_operacao, coalesce(i.aliquota_icms, 0),
         least(greatest(coalesce(i.aliquota_reducao, 0), 0), 100), v.valor, coalesce(p.aliquota_ipi, 0),
         CASE WHEN g.margem_substituicao IS NOT NULL THEN
           round(v.valor * (1 + g.margem_substituicao / 100) * (1 - coalesce(g.reducao_substituicao, 0) / 100)
                 * (1 - coalesce(g.anulacao_proporcional, 0) / 100), 2) END,
         CASE WHEN g.margem_substituicao IS NOT NULL THEN
           round(v.valor * (1 + g.margem_substituicao / 100) * (1 - coalesce(g.reducao_substituicao, 0) / 100)
                 * (1 - coalesce(g.anulacao_proporcional, 0) / 100) * coalesce(g.aliquota_icms_interna, 0) / 100
                 - v.valor * coalesce(i.aliquota_icms, 0) / 100, 2) END,
         CASE WHEN g.margem_substituicao IS NOT NULL THEN coalesce(g.aliquota_icms_interna, 0) END
    FROM erp_ven.item_saida_produto i
    JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida
    LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
    LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
    LEFT JOIN erp_mat.estado e ON e.uf = c.uf
    LEFT JOIN LATERAL erp_ven.pkg_nota_saida__item_grupo_icms(p.sequencial_grupo_icms, n.sequencial_categoria_pedido,
                        n.sequencial_pedido, e.codigo_regiao_uf) g ON true
    CROSS JOIN LATERAL (SELECT round(CASE WHEN i.tipo_unidade_medida = 'P' THEN coalesce(i.peso, 0) ELSE coalesce(i.quantidade, 0) END
                                     * (coalesce(i.valor_unitario, 0) - coalesce(i.valor_unitario, 0) * coalesce(i.desconto, 0) / 100), 2)
                          AS valor) v
   WHERE i.sequencial_nota_saida = ANY (p_notas)
$$;

-- The tax situation, operation nature, ICMS rate and reduction each item of a set of invoices takes: its
-- own, or where it has none those of its ICMS group (the product's group, the invoice's category
-- or its order's, and the region of the client's state); an item of no known product keeps its
-- own (tem_produto false). With the item's value, ICMS base and ICMS, and what the destination's
-- share reads: the client's and the company's states, the client's registration, the product's
-- fiscal classification, the invoice's date and the group row's rates, reduction and form of the
-- base (the destination's rates themselves, erp_ven.aliquota_interna_destino: the state's own,
-- the group row's only for a state without one, are looked up by the function below).
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__grupo_icms_itens_base(p_notas bigint[])
  RETURNS TABLE (id_item_saida_produto bigint, tem_produto boolean, cst varchar, cfop numeric, aliquota numeric,
                 reducao numeric, valor numeric, base numeric, icms numeric, forma_difal varchar,
                 reducao_destino numeric, uf_cliente varchar, inscricao_cliente varchar, uf_empresa varchar,
                 id_classificacao_fiscal integer, data_emissao date, interna_grupo numeric, tipo_fundo_grupo varchar,
                 fundo_grupo numeric)
  LANGUAGE sql STABLE
AS $$
  -- ICMS in cents from the rate and reduction taken: base = the item's value less the reduction,
  -- ICMS = base x rate.
  SELECT b.id_item_saida_produto, b.tem_produto, b.cst, b.cfop, b.aliquota, b.reducao, b.valor, b.base,
         round(b.base * b.aliquota / 100, 2), b.forma_difal, b.reducao_destino, b.uf_cliente, b.inscricao_cliente,
         b.uf_empresa, b.id_classificacao_fiscal, b.data_emissao, b.interna_grupo, b.tipo_fundo_grupo, b.fundo_grupo
    FROM (SELECT v.*, round(v.valor * (1 - coalesce(v.reducao, 0) / 100), 2) AS base
            FROM (SELECT c.*,
                         -- an item sold by weight is worth its weight, any other its quantity (the
                         -- value it is charged, as the book's lines read it)
                         round(CASE WHEN c.tipo_unidade_medida = 'P' THEN c.peso ELSE c.quantidade END
                               * (c.valor_unitario - c.valor_unitario * coalesce(c.desconto, 0) / 100), 2) AS valor
                    FROM (SELECT i.id_item_saida_produto, pr.sequencial_produto IS NOT NULL AS tem_produto,
                                 CASE WHEN pr.sequencial_produto IS NULL THEN i.codigo_situacao_tributaria
                                      ELSE coalesce(nullif(trim(i.codigo_situacao_tributaria), ''),
                                                    nullif(trim(g.codigo_situacao_tributaria), '')) END AS cst,
                                 CASE WHEN pr.sequencial_produto IS NULL THEN i.codigo_natureza_operacao
                                      ELSE coalesce(i.codigo_natureza_operacao, g.codigo_natureza_operacao) END AS cfop,
                                 CASE WHEN pr.sequencial_produto IS NULL THEN i.aliquota_icms
                                      ELSE coalesce(i.aliquota_icms, g.aliquota_icms, 0) END AS aliquota,
                                 CASE WHEN pr.sequencial_produto IS NULL THEN i.aliquota_reducao
                                      ELSE coalesce(i.aliquota_reducao, g.aliquota_reducao, 0) END AS reducao,
                                 i.tipo_unidade_medida, i.quantidade, i.peso, i.valor_unitario, i.desconto,
                                 g.forma_difal_consumidor_final AS forma_difal, g.aliq_int_reducao_dest_difal AS reducao_destino,
                                 c.uf AS uf_cliente, c.inscricao_estadual AS inscricao_cliente, em.uf AS uf_empresa,
                                 pr.id_classificacao_fiscal, n.data_emissao::date AS data_emissao,
                                 g.aliquota_interna_dest_difal AS interna_grupo, g.tipo_fundo_pobreza_difal AS tipo_fundo_grupo,
                                 g.aliquota_fundo_pobreza_difal AS fundo_grupo
                            FROM erp_ven.item_saida_produto i
                            JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida
                            LEFT JOIN erp_fis.empresa em ON em.codigo_empresa = n.codigo_empresa
                            LEFT JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
                            LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
                            LEFT JOIN erp_mat.estado e ON e.uf = c.uf
                            LEFT JOIN LATERAL erp_ven.pkg_nota_saida__item_grupo_icms(pr.sequencial_grupo_icms,
                                                n.sequencial_categoria_pedido, n.sequencial_pedido, e.codigo_regiao_uf) g ON true
                           WHERE i.sequencial_nota_saida = ANY (p_notas)) c) v) b
$$;

-- The same with what the destination's share needs: whether the client is another state's final
-- consumer who pays no ICMS, and the destination's internal and fund rates in force on the
-- invoice's date.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__grupo_icms_itens(p_notas bigint[])
  RETURNS TABLE (id_item_saida_produto bigint, tem_produto boolean, cst varchar, cfop numeric, aliquota numeric,
                 reducao numeric, valor numeric, base numeric, icms numeric, nao_contribuinte_outra_uf boolean,
                 forma_difal varchar, interna_destino numeric, fundo_destino numeric, reducao_destino numeric)
  LANGUAGE sql STABLE
AS $$
  SELECT b.id_item_saida_produto, b.tem_produto, b.cst, b.cfop, b.aliquota, b.reducao, b.valor, b.base, b.icms,
         nc.nao_contribuinte, b.forma_difal, d.aliquota_interna, d.fundo, b.reducao_destino
    FROM erp_ven.pkg_nota_saida__grupo_icms_itens_base(p_notas) b
    -- a final consumer of another state who pays no ICMS (the NF-e's recipient indicator 9)
    CROSS JOIN LATERAL (SELECT coalesce(b.uf_cliente IS DISTINCT FROM b.uf_empresa AND b.uf_cliente <> 'EX'
                                        AND erp_nfe.indicador_ie_destinatario(b.inscricao_cliente) = 9, false)
                                 AS nao_contribuinte OFFSET 0) nc
    -- Only a sale that can owe the share looks the destination's rates up.
    -- (the condition inside the lateral, so that no other item runs the look-up at all).
    LEFT JOIN LATERAL (SELECT * FROM erp_ven.aliquota_interna_destino(b.uf_cliente, b.id_classificacao_fiscal, b.data_emissao,
                                       b.interna_grupo, b.tipo_fundo_grupo, b.fundo_grupo)
                        WHERE nc.nao_contribuinte) d ON true
$$;

-- The destination state's share (DIFAL) of an item sold to a final consumer of another state
-- (EC 87/2015; LC 87/96 art. 11 §7º and art. 13 §1º as LC 190/2022 gives them; Convênio ICMS
-- 236/2021), the one rule of billing and of the stand-alone invoice. From the item's ICMS base B
-- and ICMS (at the interstate rate), the operation value V (B when not given) and the
-- destination's internal rate, fund rate and reduction. The base is the one the destination's
-- law reads, as the form says:
--   single base ('U', or no form): BC = B less the destination's reduction;
--     difference = BC x internal rate - the item's ICMS; fund = BC x fund rate;
--   double base ('D'): the operation value less its ICMS, less the destination's reduction,
--     grossed up by the internal and fund rates, BC = (V - ICMS) / (1 - (internal + fund) / 100);
--     difference = BC x internal rate - the item's ICMS; fund = BC x fund rate (the fund's base
--     is the destination's base: NT 2015.003, vBCFCPUFDest).
-- The destination gets p_partilha % of the difference (100 when not given: the whole since
-- 2019), the issuer's state the rest. A fund that with the internal rate reaches 100 % leaves no
-- base: no fund then; an internal rate of 0 or of 100 % and more owes nothing (form 'N'). Each
-- value in cents, never below zero.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__difal(p_forma varchar, p_interna numeric, p_fundo numeric,
                                                         p_reducao numeric, p_inter numeric, p_base numeric, p_icms numeric,
                                                         p_valor numeric DEFAULT NULL, p_partilha numeric DEFAULT NULL)
  RETURNS TABLE (forma varchar, aliquota_interna numeric, fundo numeric, aliquota_inter numeric, partilha numeric,
                 base numeric, valor_fundo numeric, valor_destino numeric, valor_remetente numeric)
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN v.diferenca > 0 THEN f.forma ELSE 'N' END::varchar, p_interna, f.fundo, p_inter, f.partilha, b.base,
         greatest(round(b.base * f.fundo / 100, 2), 0), v.destino, greatest(v.diferenca - v.destino, 0)
    FROM (SELECT CASE WHEN coalesce(p_interna, 0) <= 0 OR p_interna >= 100 THEN 'N'
                      WHEN p_forma = 'D' THEN 'D' ELSE 'U' END::varchar AS forma,
                 CASE WHEN coalesce(p_interna, 0) + coalesce(p_fundo, 0) >= 100 THEN 0 ELSE greatest(coalesce(p_fundo, 0), 0) END AS fundo,
                 least(greatest(coalesce(p_reducao, 0), 0), 100) AS reducao,
                 CASE WHEN coalesce(p_partilha, 0) <= 0 THEN 100 ELSE least(p_partilha, 100) END AS partilha) f
   CROSS JOIN LATERAL (
     SELECT CASE f.forma
              WHEN 'D' THEN round(round(round(coalesce(p_valor, p_base) - p_icms, 2) * (1 - f.reducao / 100), 2)
                                  / (1 - (p_interna + f.fundo) / 100), 2)
              WHEN 'U' THEN round(p_base * (1 - f.reducao / 100), 2)
              ELSE 0 END AS base) b
   CROSS JOIN LATERAL (SELECT CASE WHEN f.forma = 'N' THEN 0 ELSE greatest(round(b.base * p_interna / 100, 2) - p_icms, 0) END
                                AS diferenca) d
   CROSS JOIN LATERAL (SELECT d.diferenca, round(d.diferenca * f.partilha / 100, 2) AS destino) v
$$;

-- Whether any of the invoices goes to another state's final consumer who pays no ICMS (the
-- NF-e's recipient indicator 9), the only ones whose items can owe the destination's share.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__notas_difal(p_notas bigint[]) RETURNS boolean
  LANGUAGE sql STABLE
AS $$
  SELECT EXISTS (SELECT 1 FROM erp_mat.nota_saida n
                   JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
                   LEFT JOIN erp_fis.empresa em ON em.codigo_empresa = n.codigo_empresa
                  WHERE n.sequencial_nota_saida = ANY (p_notas) AND c.uf IS DISTINCT FROM em.uf AND c.uf <> 'EX'
                    AND erp_nfe.indicador_ie_destinatario(c.inscricao_estadual) = 9)
$$;

-- The first of the invoices (by its key, then its item's) the taxation refuses: a taxed item sold
-- to another state's non-payer final consumer that owes the destination's share, with no
-- internal rate for it (neither the state's nor the ICMS group row's). The refusal names the
-- client, state, product and ICMS group row (the check the stand-alone invoice's editor runs on
-- its lines too). None when no invoice goes to such a client (their items are not looked at).
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__recusa_difal_notas(p_notas bigint[])
  RETURNS TABLE (sequencial_nota_saida bigint, mensagem text)
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF NOT erp_ven.pkg_nota_saida__notas_difal(p_notas) THEN
    RETURN;
  END IF;
  RETURN QUERY
    SELECT i.sequencial_nota_saida,
           erp_ven.recusa_difal_sem_aliquota(
             n.codigo_cliente::bigint, n.codigo_empresa::bigint, pr.codigo_produto, t.cst, t.aliquota, t.interna_destino,
             coalesce(n.sequencial_categoria_pedido,
                      (SELECT pe.sequencial_categoria_pedido FROM erp_ven.pedido pe WHERE pe.sequencial_pedido = n.sequencial_pedido))::bigint,
             n.finalidade_emissao, t.cfop::text)::text
      FROM erp_ven.pkg_nota_saida__grupo_icms_itens(p_notas) t
      JOIN erp_ven.item_saida_produto i ON i.id_item_saida_produto = t.id_item_saida_produto
      JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida
      JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
     WHERE t.nao_contribuinte_outra_uf AND t.tem_produto
       AND erp_ven.recusa_difal_sem_aliquota(n.codigo_cliente::bigint, n.codigo_empresa::bigint, pr.codigo_produto, t.cst,
                                             t.aliquota, t.interna_destino, NULL, n.finalidade_emissao, t.cfop::text) IS NOT NULL
     ORDER BY i.sequencial_nota_saida, t.id_item_saida_produto LIMIT 1;
END $$;

-- The taxes of a set of invoices, each as it would have alone (the billing taxes a load list's
-- invoices together, a statement for all of them at each step); an unknown invoice has none.
-- p_recusa false: the caller has already checked the invoices' refusal
-- (erp_ven.pkg_nota_saida__recusa_difal_notas) and kept only those it lets through.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__tributacao_notas(p_notas bigint[], p_recusa boolean DEFAULT true)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_notas bigint[];
  v_sem_aliquota record;
  v_difal boolean;
BEGIN
  SELECT array_agg(n.sequencial_nota_saida ORDER BY n.sequencial_nota_saida) INTO v_notas
    FROM (SELECT sequencial_nota_saida FROM erp_mat.nota_saida WHERE sequencial_nota_saida = ANY (p_notas)
           ORDER BY sequencial_nota_saida FOR UPDATE) n;
  IF v_notas IS NULL THEN
    RETURN;
  END IF;
  -- Items without a tax situation, operation nature, rate or reduction of their own take those of
  -- their ICMS group (the product's group, the invoice's category, or its order's, and the region
  -- of the client's state). An item whose group has no row for them keeps no tax situation: the
  -- NF-e refuses it by name rather than declare it untaxed. An item of no known product keeps its
  -- own. Where the items and the invoice keep their ICMS base and value, they get them too (in
  -- cents: base = item total less the reduction, ICMS = base x rate; the invoice the sums), worked
  -- from the rate and reduction just taken, so that each item is written once. Whether the tables
  -- keep them is read from the catalogue's own rows (information_schema's view costs more than
  -- the update), and the updates are the function's own statements, planned once a session
  -- rather than at every invoice.
  -- A taxed item sold to another state's final consumer who pays no ICMS owes the destination's
  -- share, which needs the destination's internal rate: without one (neither the state's nor the
  -- ICMS group row's) the invoice is refused here, naming what to configure, rather than billed
  -- without it and refused by the authority at sending (rejection 694).
  -- (Only an invoice to such a client has its items looked at for it; of several invoices, the
  -- first by its key that lacks one is named.)
  v_difal := erp_ven.pkg_nota_saida__notas_difal(v_notas);
  IF v_difal AND p_recusa THEN
    SELECT * INTO v_sem_aliquota FROM erp_ven.pkg_nota_saida__recusa_difal_notas(v_notas);
    IF FOUND THEN
      RAISE EXCEPTION '%', v_sem_aliquota.mensagem;
    END IF;
  END IF;
  IF EXISTS (SELECT 1 FROM pg_catalog.pg_attribute a
              WHERE a.attrelid = 'erp_ven.item_saida_produto'::regclass AND a.attname = 'valor_icms'
                AND a.attnum > 0 AND NOT a.attisdropped) THEN
    -- The items sold to another state's non-payer final consumer get, in the same change, the
    -- destination's share of their ICMS (pkg_nota_saida__difal): each item taxed by ICMS whose
    -- group row gives the destination's internal rate; every other item none (null), so that a
    -- change of client or state leaves no share behind. Invoices none of which goes to such a
    -- client (most of them) are written without looking at the share item by item.
    IF v_difal THEN
      UPDATE erp_ven.item_saida_produto i
         SET codigo_situacao_tributaria = t.cst, codigo_natureza_operacao = t.cfop, aliquota_icms = t.aliquota,
             aliquota_reducao = t.reducao, base_icms = t.base, valor_icms = t.icms,
             forma_calculo_difal = d.forma, aliq_icms_interna_uf_destino = d.aliquota_interna,
             percentual_combate_pobreza = d.fundo, aliquota_icms_inter = d.aliquota_inter,
             percentual_icms_inter_part = d.partilha, base_calculo_icms_uf_destino = d.base,
             valor_combate_pobreza = d.valor_fundo, valor_icms_inter_uf_destino = d.valor_destino,
             valor_icms_inter_uf_rem = d.valor_remetente
        FROM erp_ven.pkg_nota_saida__grupo_icms_itens(v_notas) t
        LEFT JOIN LATERAL (SELECT * FROM erp_ven.pkg_nota_saida__difal(t.forma_difal, t.interna_destino, t.fundo_destino,
                                                                        t.reducao_destino, t.aliquota, t.base, t.icms, t.valor)
                            WHERE t.nao_contribuinte_outra_uf AND right(trim(t.cst), 2) IN ('00', '10', '20', '70', '90')
                              AND t.icms > 0 AND t.aliquota > 0 AND t.interna_destino > 0 AND t.interna_destino < 100) d ON true
       WHERE i.id_item_saida_produto = t.id_item_saida_produto;
    ELSE
      UPDATE erp_ven.item_saida_produto i
         SET codigo_situacao_tributaria = t.cst, codigo_natureza_operacao = t.cfop, aliquota_icms = t.aliquota,
             aliquota_reducao = t.reducao, base_icms = t.base, valor_icms = t.icms,
             forma_calculo_difal = NULL, aliq_icms_interna_uf_destino = NULL, percentual_combate_pobreza = NULL,
             aliquota_icms_inter = NULL, percentual_icms_inter_part = NULL, base_calculo_icms_uf_destino = NULL,
             valor_combate_pobreza = NULL, valor_icms_inter_uf_destino = NULL, valor_icms_inter_uf_rem = NULL
        FROM erp_ven.pkg_nota_saida__grupo_icms_itens_base(v_notas) t
       WHERE i.id_item_saida_produto = t.id_item_saida_produto;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_attribute a
                WHERE a.attrelid = 'erp_mat.nota_saida'::regclass AND a.attname = 'valor_icms'
                  AND a.attnum > 0 AND NOT a.attisdropped) THEN
      UPDATE erp_mat.nota_saida n
         SET base_icms = t.base, valor_icms = t.icms
        FROM (SELECT k.nota, coalesce(sum(x.base_icms), 0) AS base, coalesce(sum(x.valor_icms), 0) AS icms
                FROM unnest(v_notas) AS k(nota)
                LEFT JOIN erp_ven.item_saida_produto x ON x.sequencial_nota_saida = k.nota
               GROUP BY k.nota) t
       WHERE n.sequencial_nota_saida = t.nota;
    END IF;
  ELSE
    UPDATE erp_ven.item_saida_produto i
       SET codigo_situacao_tributaria = c.cst, codigo_natureza_operacao = c.cfop, aliquota_icms = c.aliquota,
           aliquota_reducao = c.reducao
      FROM erp_ven.pkg_nota_saida__grupo_icms_itens_base(v_notas) c
     WHERE i.id_item_saida_produto = c.id_item_saida_produto AND c.tem_produto;
  END IF;
  DELETE FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = ANY (v_notas);
  -- Each invoice's lines in turn (their keys in the invoices' order), by tax and kind of line,
  -- from the taxable items worked out once. In the same statement each item gets its
  -- substitution and IPI, the same cents its lines add up: the item's NF-e states them (the
  -- substitution's base modality is the value-added margin, 4; the IPI taxed by rate), and the
  -- billing's invoice total adds them. An item that owes neither has none (null), so that a change
  -- of group or product leaves none behind; an item already as it should be is not rewritten.
  WITH it AS MATERIALIZED (SELECT * FROM erp_ven.pkg_nota_saida__itens_tributaveis(v_notas)),
  proprios AS (
    UPDATE erp_ven.item_saida_produto i
       SET modalidade_icms_st = CASE WHEN t.icms_substituicao > 0 THEN 4 END,
           base_calculo_icms_st = t.base_st, aliquota_icms_st = t.aliquota_st, valor_icms_st = t.icms_st,
           base_calculo_ipi = t.base_ipi, aliquota_ipi = t.aliquota_ipi_, valor_ipi = t.ipi
      FROM (SELECT it.id_item_saida_produto, it.icms_substituicao,
                   CASE WHEN it.icms_substituicao > 0 THEN it.base_substituicao END AS base_st,
                   CASE WHEN it.icms_substituicao > 0 THEN it.aliquota_substituicao END AS aliquota_st,
                   CASE WHEN it.icms_substituicao > 0 THEN it.icms_substituicao END AS icms_st,
                   CASE WHEN it.aliquota_ipi > 0 THEN it.valor END AS base_ipi,
                   CASE WHEN it.aliquota_ipi > 0 THEN it.aliquota_ipi END AS aliquota_ipi_,
                   CASE WHEN it.aliquota_ipi > 0 THEN round(it.valor * it.aliquota_ipi / 100, 2) END AS ipi
              FROM it) t
     WHERE i.id_item_saida_produto = t.id_item_saida_produto
       AND (i.base_calculo_icms_st, i.aliquota_icms_st, i.valor_icms_st, i.base_calculo_ipi, i.aliquota_ipi, i.valor_ipi)
           IS DISTINCT FROM (t.base_st, t.aliquota_st, t.icms_st, t.base_ipi, t.aliquota_ipi_, t.ipi))
  INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, codigo_natureza_operacao,
                                        base_calculo, aliquota, imposto_debitado, observacao)
  SELECT l.nota, l.imposto, l.tributacao, l.cfop, l.base, l.aliquota, l.debito, left(erp_ven.descricao_cfop(l.cfop), 100)
    FROM (
      SELECT sequencial_nota_saida AS nota, 1 AS imposto, 1 AS tributacao, cfop, aliquota,
             sum(round(valor * (100 - reducao) / 100, 2)) AS base,
             -- the items' ICMS, each in cents as the item and its NF-e carry it, added up: the
             -- book's line is the sum of the documents' items (the rate applied to the summed
             -- base can differ from it by cents)
             sum(round(round(valor * (100 - reducao) / 100, 2) * aliquota / 100, 2)) AS debito
        FROM it WHERE aliquota > 0
       GROUP BY sequencial_nota_saida, cfop, aliquota
      UNION ALL
      SELECT sequencial_nota_saida, 1, 2, cfop, 0,
             sum(CASE WHEN aliquota > 0 THEN valor - round(valor * (100 - reducao) / 100, 2) ELSE valor END), 0
        FROM it
       GROUP BY sequencial_nota_saida, cfop
      HAVING sum(CASE WHEN aliquota > 0 THEN valor - round(valor * (100 - reducao) / 100, 2) ELSE valor END) > 0
      UNION ALL
      SELECT sequencial_nota_saida, 1, 5, cfop, NULL, sum(base_substituicao), sum(icms_substituicao)
        FROM it WHERE icms_substituicao > 0
       GROUP BY sequencial_nota_saida, cfop
      UNION ALL
      SELECT sequencial_nota_saida, 2, 1, cfop, aliquota_ipi, sum(valor), sum(round(valor * aliquota_ipi / 100, 2))
        FROM it WHERE aliquota_ipi > 0
       GROUP BY sequencial_nota_saida, cfop, aliquota_ipi) l
   ORDER BY l.nota, l.imposto, l.tributacao, l.cfop, l.aliquota;
END $$;

-- The taxes of one invoice (erp_ven.pkg_nota_saida__tributacao_notas), and its total again with
-- the substitution and IPI they gave its items.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__tributacao(p_sequencial_nota_saida bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM erp_ven.pkg_nota_saida__tributacao_notas(ARRAY[p_sequencial_nota_saida]);
  PERFORM erp_ven.pkg_nota_saida__totaliza(p_sequencial_nota_saida);
END $$;

-- An invoice item's value: the one stored with it, else base x (unit price - unit price x
-- discount / 100) in cents, the base being the weight of an item sold by weight ('P') and the
-- quantity of any other.
CREATE OR REPLACE FUNCTION erp_ven.valor_item_saida(i erp_ven.item_saida_produto) RETURNS numeric
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT coalesce(i.valor_total,
                  round(CASE WHEN i.tipo_unidade_medida = 'P' THEN coalesce(i.peso, 0) ELSE coalesce(i.quantidade, 0) END
                        * (coalesce(i.valor_unitario, 0) - coalesce(i.valor_unitario, 0) * coalesce(i.desconto, 0) / 100), 2))
$$;

-- The total of an invoice of load-list items, as its NF-e adds it up:
--   vNF = vProd - vDesc + vST + vIPI + vFrete
-- the items' values, less the invoice's discounts, plus the substitution and IPI the items owe and
-- the freight charged. The freight and the discounts are shared out over the items by value, each
-- share cut to the cent and the cents left over on the last item, so that the items' vFrete and
-- vDesc add up exactly to the invoice's. p_frete and p_descontos are the freight and discounts the
-- total charges; null keeps those the items already carry. Writes the shares, the invoice's
-- substitution, IPI and total, and returns the total (null for an invoice without such items).
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__totaliza(p_sequencial_nota_saida bigint, p_frete numeric DEFAULT NULL,
                                                            p_descontos numeric DEFAULT NULL) RETURNS numeric
  LANGUAGE plpgsql
AS $$
DECLARE
  v_frete numeric;
  v_descontos numeric;
  v_total numeric;
BEGIN
  SELECT round(coalesce(p_frete, sum(i.valor_frete_rateado), 0), 2),
         round(coalesce(p_descontos, sum(i.valor_desconto_rateado), 0), 2)
    INTO v_frete, v_descontos
    FROM erp_ven.item_saida_produto i WHERE i.sequencial_nota_saida = p_sequencial_nota_saida;

  WITH it AS (
    -- the cents left over go on the last item that has a value: an item worth nothing carries no
    -- freight or discount
    SELECT i.id_item_saida_produto AS id, erp_ven.valor_item_saida(i) AS valor,
           row_number() OVER (ORDER BY erp_ven.valor_item_saida(i) > 0 DESC, i.id_item_saida_produto DESC) = 1 AS ultimo
      FROM erp_ven.item_saida_produto i WHERE i.sequencial_nota_saida = p_sequencial_nota_saida),
  soma AS (SELECT sum(valor) AS valor FROM it),
  cota AS (
    SELECT it.id, it.ultimo,
           CASE WHEN soma.valor > 0 THEN trunc(v_frete * it.valor / soma.valor, 2) ELSE 0 END AS frete,
           CASE WHEN soma.valor > 0 THEN trunc(v_descontos * it.valor / soma.valor, 2) ELSE 0 END AS desconto
      FROM it CROSS JOIN soma),
  resto AS (SELECT sum(frete) FILTER (WHERE NOT ultimo) AS frete, sum(desconto) FILTER (WHERE NOT ultimo) AS desconto
              FROM cota)
  UPDATE erp_ven.item_saida_produto i
     SET valor_frete_rateado = nullif(CASE WHEN c.ultimo THEN v_frete - coalesce(r.frete, 0) ELSE c.frete END, 0),
         valor_desconto_rateado = nullif(CASE WHEN c.ultimo THEN v_descontos - coalesce(r.desconto, 0) ELSE c.desconto END, 0)
    FROM cota c CROSS JOIN resto r
   WHERE i.id_item_saida_produto = c.id
     AND (i.valor_frete_rateado IS DISTINCT FROM
            nullif(CASE WHEN c.ultimo THEN v_frete - coalesce(r.frete, 0) ELSE c.frete END, 0)
          OR i.valor_desconto_rateado IS DISTINCT FROM
            nullif(CASE WHEN c.ultimo THEN v_descontos - coalesce(r.desconto, 0) ELSE c.desconto END, 0));

  v_total := erp_ven.pkg_nota_saida__total(p_sequencial_nota_saida, v_frete, v_descontos);
  IF v_total IS NOT NULL THEN
    UPDATE erp_mat.nota_saida n
       SET valor_icms_st = t.st, valor_ipi = t.ipi, valor_total = v_total
      FROM (SELECT nullif(sum(coalesce(i.valor_icms_st, 0)), 0) AS st, nullif(sum(coalesce(i.valor_ipi, 0)), 0) AS ipi
              FROM erp_ven.item_saida_produto i WHERE i.sequencial_nota_saida = p_sequencial_nota_saida) t
     WHERE n.sequencial_nota_saida = p_sequencial_nota_saida;
  END IF;
  RETURN v_total;
END $$;

-- The total of an invoice of load-list items charging p_frete of freight and p_descontos of
-- discounts: vNF = vProd - vDesc + vST + vIPI + vFrete, the products being the items' values and
-- the substitution and IPI those the items owe. Null for an invoice without such items.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__total(p_sequencial_nota_saida bigint, p_frete numeric,
                                                         p_descontos numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT sum(erp_ven.valor_item_saida(i)) - round(coalesce(p_descontos, 0), 2) + sum(coalesce(i.valor_icms_st, 0))
         + sum(coalesce(i.valor_ipi, 0)) + round(coalesce(p_frete, 0), 2)
    FROM erp_ven.item_saida_produto i WHERE i.sequencial_nota_saida = p_sequencial_nota_saida
  HAVING count(*) > 0
$$;


-- The operation nature code as printed: 5.101 stays "5.101", 5101 stays "5101".
CREATE OR REPLACE FUNCTION erp_ven.texto_cfop(p_cfop numeric) RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN p_cfop = trunc(p_cfop) THEN trunc(p_cfop)::text ELSE rtrim(p_cfop::text, '0') END $$;

-- Description of an operation nature stored as 5.101 or 5101. A PL/pgSQL function keeps its
-- query's plan for the session: the SQL function's query was planned again for every tax line.
CREATE OR REPLACE FUNCTION erp_ven.descricao_cfop(p_cfop numeric) RETURNS varchar
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  RETURN (SELECT o.descricao FROM erp_mat.natureza_operacao o
           WHERE o.codigo_natureza_operacao IN (trunc(p_cfop), round(p_cfop * 1000))
           ORDER BY o.tipo_natureza DESC LIMIT 1);
END $$;

-- The operation natures of an outgoing invoice's items, each code once in its order: codes and
-- descriptions joined by '/'. One reading for a statement that shows both (a lateral over it is
-- written into the statement's plan); the functions of one each read it from it.
CREATE OR REPLACE FUNCTION erp_ven.naturezas_nota_saida(p_sequencial_nota_saida bigint)
  RETURNS TABLE (codigo_natureza_operacao varchar, descricao_natureza_operacao varchar)
  LANGUAGE sql STABLE
AS $$
  SELECT string_agg(erp_ven.texto_cfop(x.c), '/' ORDER BY x.c)::varchar,
         string_agg(coalesce(erp_ven.descricao_cfop(x.c), ''), '/' ORDER BY x.c)::varchar
    FROM (SELECT DISTINCT codigo_natureza_operacao AS c FROM erp_ven.item_saida_produto
           WHERE sequencial_nota_saida = p_sequencial_nota_saida AND codigo_natureza_operacao IS NOT NULL) x
$$;

CREATE OR REPLACE FUNCTION erp_ven.codigo_natureza(p_sequencial_nota_saida bigint) RETURNS varchar
  LANGUAGE sql STABLE
AS $$ SELECT codigo_natureza_operacao FROM erp_ven.naturezas_nota_saida(p_sequencial_nota_saida) $$;

CREATE OR REPLACE FUNCTION erp_ven.descricao_natureza(p_sequencial_nota_saida bigint) RETURNS varchar
  LANGUAGE sql STABLE
AS $$ SELECT descricao_natureza_operacao FROM erp_ven.naturezas_nota_saida(p_sequencial_nota_saida) $$;
