-- The components under each material of an incoming invoice's physical-reception comparison: per
-- product and parent material (a composed item of the invoice), the pieces and weight received
-- (material and product receptions, returned batches), re-invoiced, complemented, returned and
-- adjusted. Rows whose product belongs to no composed item of the invoice are left out.
CREATE OR REPLACE FUNCTION erp_mat.recepcao_fisica_componentes(p_nota numeric)
  RETURNS TABLE (codigo_produto varchar, descricao varchar, unidade varchar, material_pai integer,
                 qtde_recepcao numeric, peso_recepcao numeric, qtde_refaturamento numeric, peso_refaturamento numeric,
                 qtde_nf_complemento numeric, peso_nf_complemento numeric, qtde_nf_devolucao numeric,
                 peso_nf_devolucao numeric, qtde_ajuste_entrada numeric, qtde_ajuste_saida numeric)
  LANGUAGE sql STABLE
AS $$
  WITH nota AS (
    SELECT n.sequencial_nota_entrada, n.nota_entrada, n.serie, n.codigo_fornecedor, n.codigo_cliente,
           coalesce(c.devolucao, 0) AS devolucao, f.id_entidade
      FROM erp_mat.nota_entrada n
      LEFT JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada
      LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
     WHERE n.sequencial_nota_entrada = p_nota),
  itens AS (SELECT DISTINCT i.codigo_material FROM erp_mat.item_entrada i WHERE i.sequencial_nota_entrada = p_nota),
  -- The highest material among the compositions the product is a component of, or is itself,
  -- that is an item of the invoice.
  pai AS (
    SELECT p.sequencial_produto,
           (SELECT max(pp.codigo_material)
              FROM erp_ven.produto pp
             WHERE pp.codigo_material IN (SELECT codigo_material FROM itens)
               AND (EXISTS (SELECT 1 FROM erp_ven.composicao c
                             WHERE c.sequencial_produto = pp.sequencial_produto AND c.sequencial_produto_filho = p.sequencial_produto)
                    OR (pp.sequencial_produto = p.sequencial_produto
                        AND EXISTS (SELECT 1 FROM erp_ven.composicao c WHERE c.sequencial_produto = p.sequencial_produto)))
           ) AS material_pai
      FROM erp_ven.produto p),
  -- Reception pieces: a product received as its composition counts its components, one that does
  -- not count shipped pieces (or came without a quantity) counts one, any other its quantity.
  linhas AS (
    -- materials received with the invoice's number and series
    SELECT irm.sequencial_produto, pai.material_pai,
           CASE WHEN pr.romaneio_composicao = 1
                THEN (SELECT coalesce(sum(c.quantidade), 0) FROM erp_ven.composicao c WHERE c.sequencial_produto = pr.sequencial_produto)
                WHEN coalesce(pr.apuracao_quantidade_expedida, 0) = 0 OR coalesce(irm.quantidade, 0) = 0 THEN 1
                ELSE irm.quantidade END AS qr,
           CASE WHEN upper(coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida)) = 'KG' THEN coalesce(irm.peso, 0) ELSE 0 END AS pr_,
           0::numeric AS qf, 0::numeric AS pf, 0::numeric AS qc, 0::numeric AS pc, 0::numeric AS qd, 0::numeric AS pd,
           0::numeric AS qe, 0::numeric AS qs
      FROM nota n
      JOIN erp_ven.recepcao_produto r ON r.numero_nota_entrada = n.nota_entrada AND r.serie = n.serie
      JOIN erp_ven.item_recepcao_material irm ON irm.id_recepcao_produto = r.id_recepcao_produto
      JOIN erp_ven.produto pr ON pr.sequencial_produto = irm.sequencial_produto
      JOIN pai ON pai.sequencial_produto = irm.sequencial_produto
    UNION ALL
    -- products received from the supplier; a relabelled one counts under its origin's material
    SELECT irp.sequencial_produto,
           CASE WHEN irp.sequencial_produto_origem IS NULL THEN pr.codigo_material
                ELSE coalesce(po.material_pai, (SELECT o.codigo_material FROM erp_ven.produto o
                                                 WHERE o.sequencial_produto = irp.sequencial_produto_origem)) END,
           CASE WHEN irp.sequencial_produto_origem IS NULL AND pr.romaneio_composicao = 1
                THEN (SELECT coalesce(sum(c.quantidade), 0) FROM erp_ven.composicao c WHERE c.sequencial_produto = pr.sequencial_produto)
                WHEN coalesce(pr.apuracao_quantidade_expedida, 0) = 0 OR coalesce(irp.quantidade, 0) = 0 THEN 1
                ELSE irp.quantidade END,
           CASE WHEN upper(coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida)) = 'KG' THEN coalesce(irp.peso, 0) ELSE 0 END,
           0, 0, 0, 0, 0, 0, 0, 0
      FROM nota n
      JOIN erp_ven.recepcao_produto r ON r.numero_nota_entrada = n.nota_entrada AND r.serie = n.serie
                                     AND r.id_entidade = n.id_entidade
      JOIN erp_ven.item_recepcao_produto irp ON irp.id_recepcao_produto = r.id_recepcao_produto
      JOIN erp_ven.produto pr ON pr.sequencial_produto = irp.sequencial_produto
      LEFT JOIN pai po ON po.sequencial_produto = irp.sequencial_produto_origem
    UNION ALL
    -- orders re-invoiced for the invoice's occurrence reports that had no physical reception
    SELECT ip.sequencial_produto, pai.material_pai, 0, 0,
           coalesce(nullif(ip.quantidade_expedida, 0), 1),
           CASE WHEN ip.tipo_unidade_medida = 'P' THEN coalesce(ip.quantidade, 0)
                WHEN upper(coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida)) = 'KG'
                THEN coalesce(pr.peso_liquido, 0) * coalesce(ip.quantidade, 0)
                ELSE coalesce(pr.peso_liquido, 0) * coalesce(ip.quantidade, 0) / nullif(pr.quantidade_embalagem, 0) END,
           0, 0, 0, 0, 0, 0
      FROM erp_ven.boletim_ocorrencia_dev b
      JOIN erp_ven.boletim_pedido_refaturado bpr ON bpr.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev
      JOIN erp_ven.item_pedido ip ON ip.sequencial_pedido = bpr.sequencial_pedido
      JOIN erp_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto
      JOIN pai ON pai.sequencial_produto = ip.sequencial_produto
     WHERE b.sequencial_nota_entrada = p_nota AND b.refaturamento = 1 AND b.gera_recepcao_fisica = 0
    UNION ALL
    -- batches returned for the invoice's occurrence reports
    SELECT bi.sequencial_produto,
           (SELECT pr.codigo_material WHERE pr.codigo_material IN (SELECT codigo_material FROM itens)),
           CASE WHEN pr.romaneio_composicao = 1
                THEN (SELECT coalesce(sum(c.quantidade), 0) FROM erp_ven.composicao c WHERE c.sequencial_produto = pr.sequencial_produto)
                WHEN coalesce(pr.apuracao_quantidade_expedida, 0) = 0 OR coalesce(ild.quantidade, 0) = 0 THEN 1
                ELSE ild.quantidade END,
           CASE WHEN upper(coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida)) = 'KG' THEN coalesce(ild.peso, 0) ELSE 0 END,
           0, 0, 0, 0, 0, 0, 0, 0
      FROM erp_ven.boletim_ocorrencia_dev b
      JOIN erp_ven.lote_devolucao ld ON ld.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev
      JOIN erp_ven.item_lote_devolucao ild ON ild.id_lote_devolucao = ld.id_lote_devolucao
      JOIN erp_ven.boletim_ocorrencia_dev_item bi ON bi.id_boletim_ocorrencia_dev_item = ild.id_boletim_ocorrencia_dev_item
      JOIN erp_ven.produto pr ON pr.sequencial_produto = bi.sequencial_produto
     WHERE b.sequencial_nota_entrada = p_nota
    UNION ALL
    -- items of the closed complements of this invoice, of the same supplier (customer for returns)
    SELECT pr.sequencial_produto, pai.material_pai, 0, 0, 0, 0, coalesce(ie.quantidade_caixa, 0), coalesce(ie.quantidade, 0),
           0, 0, 0, 0
      FROM nota n
      JOIN erp_mat.nota_entrada c ON c.situacao = 'F' AND c.nota_complemento = n.nota_entrada
                                 AND c.serie_complemento = n.serie
                                 AND ((n.devolucao = 1 AND c.codigo_cliente = n.codigo_cliente)
                                      OR (n.devolucao <> 1 AND c.codigo_fornecedor = n.codigo_fornecedor))
      JOIN erp_mat.item_entrada ie ON ie.sequencial_nota_entrada = c.sequencial_nota_entrada
      JOIN erp_ven.produto pr ON pr.sequencial_produto = (SELECT min(x.sequencial_produto) FROM erp_ven.produto x
                                                          WHERE x.codigo_material = ie.codigo_material)
      JOIN pai ON pai.sequencial_produto = pr.sequencial_produto
    UNION ALL
    -- items of the issued return invoices this invoice entered
    SELECT ind.sequencial_produto, pai.material_pai, 0, 0, 0, 0, 0, 0, coalesce(ind.quantidade_caixa_digitada, 0),
           coalesce(ind.quantidade_digitada, 0), 0, 0
      FROM erp_mat.item_nota_devolucao ind
      JOIN erp_mat.nota_devolucao nd ON nd.sequencial_nota_devolucao = ind.sequencial_nota_devolucao
      JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = nd.sequencial_nota_saida AND ns.situacao = 'I'
      JOIN pai ON pai.sequencial_produto = ind.sequencial_produto
     WHERE ind.sequencial_nota_entrada = p_nota
    UNION ALL
    -- stock adjustments of components of the invoice's composed items
    SELECT a.sequencial_produto, a.codigo_material, 0, 0, 0, 0, 0, 0, 0, 0,
           CASE WHEN a.operacao = 'E' THEN coalesce(a.quantidade, 0) ELSE 0 END,
           CASE WHEN a.operacao = 'S' THEN coalesce(a.quantidade, 0) ELSE 0 END
      FROM erp_mat.conta_corrente_estoque_ajuste a
     WHERE a.sequencial_nota_entrada = p_nota AND a.operacao IN ('E', 'S')
       AND a.codigo_material IN (SELECT codigo_material FROM itens)
       AND EXISTS (SELECT 1 FROM erp_ven.composicao c JOIN erp_ven.produto pp ON pp.sequencial_produto = c.sequencial_produto
                    WHERE c.sequencial_produto_filho = a.sequencial_produto AND pp.codigo_material = a.codigo_material))
  SELECT pr.codigo_produto, pr.nome, pr.codigo_unidade_medida, l.material_pai,
         sum(l.qr), sum(l.pr_), sum(l.qf), sum(l.pf), sum(l.qc), sum(l.pc), sum(l.qd), sum(l.pd), sum(l.qe), sum(l.qs)
    FROM linhas l
    JOIN erp_ven.produto pr ON pr.sequencial_produto = l.sequencial_produto
   WHERE l.material_pai IS NOT NULL
   GROUP BY pr.codigo_produto, pr.nome, pr.codigo_unidade_medida, l.material_pai
$$;
