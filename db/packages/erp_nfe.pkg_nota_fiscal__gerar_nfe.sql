-- Stand-ins of ERP_NFE.PKG_NOTA_FISCAL.GERAR_NFE and ERP_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE: the
-- electronic document of an invoice (and of each item) built from its source document. Billing
-- calls it for every invoice it makes, the NF-e emitter's hand-over for the invoices it is given,
-- the stand-alone invoice when it is closed and the EPEC dialog before transmitting an invoice
-- again.
--
-- Outgoing invoices (origins 'F' billed, 'A' stand-alone, 'DE' return): the document of
-- erp_mat.nota_saida is written into erp_nfe.nota_fiscal (issuer's company, number, series and
-- species of the invoice, the recipient's fiscal snapshot from the client, the carrier, vehicle,
-- volumes and seal from the invoice or its load list, the totals summed from the items), its
-- items into erp_nfe.item_nota (billed items from erp_ven.item_saida_produto, stand-alone lines
-- from erp_mat.item_nota_servico, with their fiscal data), its instalments into erp_nfe.duplicata
-- (the invoice's receivable titles by due date) and the documents it refers to into
-- erp_nfe.nota_fiscal_devolucao (the stand-alone invoice's referenced documents and its
-- referenced paper invoice). A new document is in typing ('D'), its access key computed, and
-- the invoice points at it (nota_saida.id_nota_fiscal). A document that exists is rebuilt in
-- place, keeping its id, situation, emission form, key code (cNF) and service state, unless it was
-- already authorised, cancelled or denied, was sent and has no answer yet (processing, but for
-- an EPEC contingency's, rebuilt under its key), or is another invoice's: then nothing is touched. Its
-- key is computed again from the rebuilt fields, so that an invoice whose date moved to another
-- month (or whose number or series changed) gets the key of its new fields. A cancelled invoice
-- gets no document.
-- Every item carries its ICMS tax situation: an item without one (the taxation found no ICMS
-- group row for it, or the stand-alone product line has none typed) stops the document with a
-- message naming the item, never declared untaxed by default; a service line, taxed by ISS, is
-- outside ICMS (41) unless it has a situation of its own. An optional text field is written null,
-- never empty.
-- An own incoming invoice (origin 'ES', and a cattle entry's 'FE', 'FEA', 'FEM') is built by
-- erp_nfe.pkg_nota_fiscal__gerar_nfe_entrada; a customer return ('DS') keeps its own writer: the
-- stand-in only checks the source exists.
CREATE OR REPLACE FUNCTION erp_nfe.pkg_nota_fiscal__gerar_nfe(p_sequencial_nota bigint, p_origem varchar,
                                                              p_modo integer) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_ns      erp_mat.nota_saida%ROWTYPE;
  v_id      bigint;
  v_sit     varchar(1);
  v_seq     bigint;
  v_forma   integer;
  v_novo    boolean;
  v_modelo  varchar(4);
  v_cnf     bigint;
  v_item    record;
BEGIN
  IF p_origem IN ('ES', 'FE', 'FEA', 'FEM') THEN
    PERFORM erp_nfe.pkg_nota_fiscal__gerar_nfe_entrada(p_sequencial_nota, p_origem);
    RETURN;
  END IF;
  IF p_origem = 'DS' THEN
    IF NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial_nota) THEN
      RAISE EXCEPTION 'Nota fiscal de origem % não encontrada para gerar a NF-e.', p_sequencial_nota;
    END IF;
    RETURN;
  END IF;
  SELECT * INTO v_ns FROM erp_mat.nota_saida WHERE sequencial_nota_saida = p_sequencial_nota FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota fiscal de origem % não encontrada para gerar a NF-e.', p_sequencial_nota;
  END IF;
  IF v_ns.situacao = 'C' THEN
    RETURN;
  END IF;
  IF v_ns.nota_saida IS NULL THEN
    RAISE EXCEPTION 'Nota fiscal de origem % sem número: não é possível gerar a NF-e.', p_sequencial_nota;
  END IF;

  v_id := v_ns.id_nota_fiscal;
  SELECT situacao, sequencial_nota, forma_emissao INTO v_sit, v_seq, v_forma
    FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = v_id;
  v_novo := NOT FOUND;
  -- A document already sent, or one of another invoice, is never rewritten; nor one sent whose
  -- answer is still pending or was lost ('P'): the service may hold it as it was sent, under its
  -- key, until "Resolve" records what it holds. Only a document registered in EPEC contingency
  -- is rebuilt while pending (the contingency dialog regenerates it before transmitting it
  -- again), and under the key the authority registered.
  IF NOT v_novo AND (v_sit IN ('A', 'C', 'G') OR v_seq IS DISTINCT FROM p_sequencial_nota
                     OR (v_sit = 'P' AND v_forma IS DISTINCT FROM 4)) THEN
    RETURN;
  END IF;
  IF v_novo THEN
    v_id := nextval('erp_nfe.sq_nota_fiscal');
    INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, sequencial_nota, tipo_documento)
    VALUES (v_id, 'D', 1, p_sequencial_nota, 1);
    UPDATE erp_mat.nota_saida SET id_nota_fiscal = v_id WHERE sequencial_nota_saida = p_sequencial_nota;
  END IF;

  -- Items: billed products or the stand-alone invoice's lines.
  DELETE FROM erp_nfe.item_nota WHERE id_nota_fiscal = v_id;
  IF EXISTS (SELECT 1 FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = p_sequencial_nota) THEN
    SELECT x.k, x.codigo, x.descricao INTO v_item
      FROM (SELECT row_number() OVER (ORDER BY i.id_item_saida_produto) AS k, i.codigo_situacao_tributaria AS cst,
                   coalesce(p.codigo_produto::text, i.sequencial_produto::text) AS codigo,
                   coalesce(p.descricao_faturamento, p.nome) AS descricao
              FROM erp_ven.item_saida_produto i
              LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
             WHERE i.sequencial_nota_saida = p_sequencial_nota) x
     WHERE nullif(trim(x.cst), '') IS NULL
     ORDER BY x.k LIMIT 1;
    IF FOUND THEN
      RAISE EXCEPTION '%', format('O item %s%s da nota fiscal %s não tem a situação tributária do ICMS: verifique o grupo de '
                                  'ICMS do produto para a categoria da nota e o estado do cliente.',
        v_item.k, coalesce(' (produto ' || nullif(concat_ws(' - ', v_item.codigo, v_item.descricao), '') || ')', ''),
        v_ns.nota_saida);
    END IF;
    INSERT INTO erp_nfe.item_nota (
      id_item_nota, id_nota_fiscal, numero_item, sequencial_produto, sequencial_item_pedido, codigo_produto, descricao,
      ncm, cfop, unidade_medida, unidade_comercial, unidade_tributavel, quantidade, valor_unitario, valor_total,
      valor_frete, valor_desconto, valor_outros, origem, cst_icms, mod_bc, base_icms, aliquota_icms, valor_icms, reducao_base,
      mod_bc_st, mva_st, base_icms_st, aliquota_icms_st, valor_icms_st,
      ipi_enquadramento, cst_ipi, tag_ipi, base_ipi, aliquota_ipi, valor_ipi,
      cst_pis, base_pis, aliquota_pis, valor_pis, cst_cofins, base_cofins, aliquota_cofins, valor_cofins,
      base_uf_dest, perc_fcp_uf_dest, aliquota_interna_uf_dest, aliquota_interestadual, perc_partilha,
      valor_fcp_uf_dest, valor_icms_uf_dest, valor_icms_uf_remet)
    SELECT nextval('erp_nfe.sq_item_nota'), v_id, x.k, x.sequencial_produto, x.sequencial_item_pedido, x.codigo,
           x.descricao, x.ncm, x.cfop, x.un, x.un, x.un, x.quantidade, x.valor_unitario,
           CASE WHEN x.desconto <> 0 THEN x.bruto ELSE x.valor_total END,
           -- its share of the invoice's freight and discounts
           x.frete_rateado,
           nullif(CASE WHEN x.desconto > 0 AND x.bruto > x.valor_total THEN x.bruto - x.valor_total ELSE 0 END
                  + coalesce(x.desconto_rateado, 0), 0),
           -- a negative discount (a surcharge on the price) is charged apart, as other expenses
           CASE WHEN x.desconto < 0 AND x.valor_total > x.bruto THEN x.valor_total - x.bruto END,
           x.origem, x.cst, coalesce(x.modalidade_icms, 3),
           CASE WHEN x.cst IN ('00', '10', '20', '51', '70', '90') THEN x.base END,
           CASE WHEN x.cst IN ('00', '10', '20', '51', '70', '90') THEN x.aliquota END,
           CASE WHEN x.cst IN ('00', '10', '20', '51', '70', '90')
                THEN coalesce(x.valor_icms, round(x.base * x.aliquota / 100, 2)) END,
           CASE WHEN x.cst IN ('20', '70') THEN x.reducao END,
           CASE WHEN x.valor_icms_st > 0 THEN coalesce(x.modalidade_icms_st, 4) END,
           -- the value-added margin of a substitution by margin (the ICMS group row's)
           CASE WHEN x.valor_icms_st > 0 AND coalesce(x.modalidade_icms_st, 4) = 4 THEN x.margem_st END,
           CASE WHEN x.valor_icms_st > 0 THEN x.base_icms_st END,
           CASE WHEN x.valor_icms_st > 0 THEN x.aliquota_icms_st END,
           CASE WHEN x.valor_icms_st > 0 THEN x.valor_icms_st END,
           '999', x.cst_ipi, CASE WHEN x.valor_ipi > 0 THEN '07' END,
           CASE WHEN x.valor_ipi > 0 THEN x.base_ipi END, CASE WHEN x.valor_ipi > 0 THEN x.aliquota_ipi END,
           CASE WHEN x.valor_ipi > 0 THEN x.valor_ipi END,
           x.cst_pis, CASE WHEN x.cst_pis IN ('01', '02') THEN x.base_pis END,
           CASE WHEN x.cst_pis IN ('01', '02') THEN x.aliquota_pis END,
           CASE WHEN x.cst_pis IN ('01', '02') THEN x.valor_pis END,
           x.cst_cofins, CASE WHEN x.cst_cofins IN ('01', '02') THEN x.base_cofins END,
           CASE WHEN x.cst_cofins IN ('01', '02') THEN x.aliquota_cofins END,
           CASE WHEN x.cst_cofins IN ('01', '02') THEN x.valor_cofins END,
           -- the destination state's share the taxation worked out (DIFAL), where one is owed
           CASE WHEN x.valor_icms_inter_uf_destino IS NOT NULL THEN x.base_calculo_icms_uf_destino END,
           CASE WHEN x.valor_icms_inter_uf_destino IS NOT NULL THEN x.percentual_combate_pobreza END,
           CASE WHEN x.valor_icms_inter_uf_destino IS NOT NULL THEN x.aliq_icms_interna_uf_destino END,
           CASE WHEN x.valor_icms_inter_uf_destino IS NOT NULL THEN x.aliquota_icms_inter END,
           CASE WHEN x.valor_icms_inter_uf_destino IS NOT NULL THEN x.percentual_icms_inter_part END,
           CASE WHEN x.valor_icms_inter_uf_destino IS NOT NULL THEN x.valor_combate_pobreza END,
           x.valor_icms_inter_uf_destino,
           CASE WHEN x.valor_icms_inter_uf_destino IS NOT NULL THEN x.valor_icms_inter_uf_rem END
      FROM (SELECT row_number() OVER (ORDER BY i.id_item_saida_produto)::integer AS k, i.sequencial_produto,
                   i.sequencial_item_pedido, coalesce(p.codigo_produto::text, i.sequencial_produto::text, '0') AS codigo,
                   left(coalesce(p.descricao_faturamento, p.nome, concat('Produto ', i.sequencial_produto)), 120) AS descricao,
                   nullif(left(erp.so_numero(cf.codigo_ncm), 8), '') AS ncm,
                   left(coalesce(i.codigo_natureza_operacao, g.codigo_natureza_operacao,
                                 CASE WHEN c.uf = 'EX' THEN 7101 WHEN c.uf = e.uf THEN 5101 ELSE 6101 END)::text, 4)
                     AS cfop,
                   -- the unit the price is in: an item charged by weight is in the weight unit
                   coalesce(nullif(trim(i.codigo_unidade_medida), ''),
                            CASE WHEN i.tipo_unidade_medida = 'P'
                                      OR coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'KG'
                                 THEN coalesce(p.codigo_unidade_peso, 'KG') END,
                            p.codigo_unidade_medida, 'UN') AS un,
                   -- An item sold at a discount (percent of its price) is written at its gross value,
                   -- quantity x unit price, with the discount apart, so that vProd = qCom x vUnCom and
                   -- vProd - vDesc is the item's value on the invoice (what its titles and ICMS base
                   -- read); a surcharge likewise, vProd + vOutro.
                   i.quantidade, i.valor_unitario, coalesce(i.desconto, 0) AS desconto,
                   round(i.quantidade * i.valor_unitario, 2) AS bruto,
                   i.valor_frete_rateado AS frete_rateado, i.valor_desconto_rateado AS desconto_rateado,
                   coalesce(i.valor_total, round(i.quantidade * (i.valor_unitario
                                                               - i.valor_unitario * coalesce(i.desconto, 0) / 100), 2))
                     AS valor_total,
                   CASE WHEN length(i.codigo_situacao_tributaria) = 3
                        THEN left(i.codigo_situacao_tributaria, 1)::integer ELSE 0 END AS origem,
                   right(trim(i.codigo_situacao_tributaria), 2) AS cst,
                   i.modalidade_icms, coalesce(i.base_icms, i.valor_total) AS base,
                   coalesce(i.aliquota_icms, g.aliquota_icms) AS aliquota,
                   i.valor_icms, i.aliquota_reducao AS reducao,
                   i.modalidade_icms_st, g.margem_substituicao AS margem_st, i.base_calculo_icms_st AS base_icms_st,
                   i.aliquota_icms_st,
                   i.valor_icms_st,
                   coalesce(right(nullif(trim(i.situacao_tributaria_ipi), ''), 2),
                            CASE WHEN coalesce(i.valor_ipi, 0) > 0 THEN '50' ELSE '53' END) AS cst_ipi,
                   coalesce(i.base_calculo_ipi, i.valor_total) AS base_ipi, i.aliquota_ipi, i.valor_ipi,
                   coalesce(right(nullif(trim(i.situacao_tributaria_pis), ''), 2), '07') AS cst_pis,
                   i.base_calculo_pis AS base_pis, i.aliquota_percentual_pis AS aliquota_pis, i.valor_pis,
                   coalesce(right(nullif(trim(i.situacao_tributaria_cofins), ''), 2), '07') AS cst_cofins,
                   i.base_calculo_cofins AS base_cofins, i.aliquota_percentual_cofins AS aliquota_cofins,
                   i.valor_cofins, i.base_calculo_icms_uf_destino, i.percentual_combate_pobreza,
                   i.aliq_icms_interna_uf_destino, i.aliquota_icms_inter, i.percentual_icms_inter_part,
                   i.valor_combate_pobreza, i.valor_icms_inter_uf_destino, i.valor_icms_inter_uf_rem
              FROM erp_ven.item_saida_produto i
              LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
              LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal
              LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = v_ns.codigo_cliente
              LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = v_ns.codigo_empresa
              LEFT JOIN erp_mat.estado uf ON uf.uf = c.uf
              -- An item the taxation has not reached takes its ICMS group's operation and rate.
              LEFT JOIN LATERAL erp_ven.pkg_nota_saida__item_grupo_icms(p.sequencial_grupo_icms,
                                  v_ns.sequencial_categoria_pedido, v_ns.sequencial_pedido, uf.codigo_regiao_uf) g ON true
             WHERE i.sequencial_nota_saida = p_sequencial_nota) x;
  ELSE
    SELECT x.k, x.codigo, x.descricao INTO v_item
      FROM (SELECT row_number() OVER (ORDER BY s.sequencial_item_nota_servico) AS k, s.codigo_situacao_tributaria AS cst,
                   coalesce(s.codigo_produto::text, s.codigo_material::text) AS codigo, s.descricao, s.tipo
              FROM erp_mat.item_nota_servico s WHERE s.sequencial_nota_saida = p_sequencial_nota) x
     WHERE nullif(trim(x.cst), '') IS NULL AND x.tipo IS DISTINCT FROM 'S'
     ORDER BY x.k LIMIT 1;
    IF FOUND THEN
      RAISE EXCEPTION '%', format('O item %s%s da nota fiscal %s não tem a situação tributária do ICMS: informe-a no item da nota.',
        v_item.k, coalesce(' (' || nullif(concat_ws(' - ', v_item.codigo, v_item.descricao), '') || ')', ''), v_ns.nota_saida);
    END IF;
    INSERT INTO erp_nfe.item_nota (
      id_item_nota, id_nota_fiscal, numero_item, sequencial_produto, sequencial_item_nota_servico, codigo_produto,
      descricao, ncm, cfop, unidade_medida, unidade_comercial, unidade_tributavel, quantidade, valor_unitario,
      valor_total, valor_frete, valor_desconto, valor_outros, origem, cst_icms, mod_bc, base_icms, aliquota_icms,
      valor_icms, reducao_base, mod_bc_st, base_icms_st, aliquota_icms_st, valor_icms_st, reducao_base_st,
      ipi_enquadramento, cst_ipi, tag_ipi, base_ipi, aliquota_ipi, valor_ipi,
      cst_pis, base_pis, aliquota_pis, valor_pis, cst_cofins, base_cofins, aliquota_cofins, valor_cofins,
      base_uf_dest, perc_fcp_uf_dest, aliquota_interna_uf_dest, aliquota_interestadual, perc_partilha,
      valor_fcp_uf_dest, valor_icms_uf_dest, valor_icms_uf_remet, iva_inciso, aliq_int_reducao_dest_difal,
      valor_icms_desonerado, motivo_desoneracao, codigo_anp, descricao_anp, uf_consumo, numero_drawback)
    SELECT nextval('erp_nfe.sq_item_nota'), v_id, x.k, x.sequencial_produto, x.sequencial_item_nota_servico, x.codigo,
           x.descricao_, x.ncm, x.cfop, x.un, x.un, x.un, x.quantidade, x.valor_unitario, x.valor_total,
           x.valor_frete, x.desconto_valor, x.despesas_acessorias, x.origem, x.cst, coalesce(x.modalidade_icms, 3),
           CASE WHEN x.cst IN ('00', '10', '20', '51', '70', '90') THEN x.base_calculo_icms END,
           CASE WHEN x.cst IN ('00', '10', '20', '51', '70', '90') THEN coalesce(x.aliquota_icms_nfe, x.icms) END,
           CASE WHEN x.cst IN ('00', '10', '20', '51', '70', '90') THEN x.valor_icms_nfe END,
           CASE WHEN x.cst IN ('20', '51', '70', '90') THEN x.reducao_base_icms END,
           CASE WHEN x.valor_icms_st > 0 THEN coalesce(x.modalidade_icms_st, 4) END,
           CASE WHEN x.valor_icms_st > 0 THEN x.base_calculo_icms_st END,
           CASE WHEN x.valor_icms_st > 0 THEN x.aliquota_icms_st END,
           CASE WHEN x.valor_icms_st > 0 THEN x.valor_icms_st END,
           CASE WHEN x.valor_icms_st > 0 THEN x.reducao_base_icms_st END,
           '999', x.cst_ipi, CASE WHEN x.valor_ipi_nfe > 0 THEN '07' END,
           CASE WHEN x.valor_ipi_nfe > 0 THEN x.base_calculo_ipi END,
           CASE WHEN x.valor_ipi_nfe > 0 THEN coalesce(x.aliquota_ipi_nfe, x.ipi) END,
           CASE WHEN x.valor_ipi_nfe > 0 THEN x.valor_ipi_nfe END,
           x.cst_pis, CASE WHEN x.cst_pis IN ('01', '02') THEN x.base_calculo_pis END,
           CASE WHEN x.cst_pis IN ('01', '02') THEN x.aliquota_percentual_pis END,
           CASE WHEN x.cst_pis IN ('01', '02') THEN x.valor_pis_nfe END,
           x.cst_cofins, CASE WHEN x.cst_cofins IN ('01', '02') THEN x.base_calculo_cofins END,
           CASE WHEN x.cst_cofins IN ('01', '02') THEN x.aliquota_percentual_cofins END,
           CASE WHEN x.cst_cofins IN ('01', '02') THEN x.valor_cofins_nfe END,
           x.base_calculo_icms_uf_destino, x.percentual_combate_pobreza, x.aliq_icms_interna_uf_destino,
           x.aliquota_icms_inter, x.percentual_icms_inter_part, x.valor_combate_pobreza, x.valor_icms_inter_uf_destino,
           x.valor_icms_inter_uf_rem, x.iva_inciso, x.aliq_int_reducao_dest_difal,
           x.valor_desoneracao, x.motivo_desoneracao_icms, x.codigo_produto_anp, x.descricao_produto_anp, x.uf_consumo,
           x.numero_drawnback
      FROM (SELECT row_number() OVER (ORDER BY s.sequencial_item_nota_servico)::integer AS k, s.*,
                   coalesce(p.codigo_produto::text, s.codigo_produto::text, s.codigo_material::text, '0') AS codigo,
                   left(coalesce(nullif(trim(s.descricao), ''), p.descricao_faturamento, p.nome, 'Item'), 120) AS descricao_,
                   nullif(left(erp.so_numero(coalesce(s.codigo_ncm, cf.codigo_ncm)), 8), '') AS ncm,
                   left(s.codigo_natureza_operacao::text, 4) AS cfop,
                   coalesce(nullif(trim(s.codigo_unidade_medida), ''), p.codigo_unidade_medida, 'UN') AS un,
                   CASE WHEN length(s.codigo_situacao_tributaria) = 3
                        THEN left(s.codigo_situacao_tributaria, 1)::integer ELSE 0 END AS origem,
                   -- a service line (ISS, not ICMS) is not taxed by ICMS unless it says so
                   CASE WHEN s.tipo = 'S' THEN coalesce(right(nullif(trim(s.codigo_situacao_tributaria), ''), 2), '41')
                        ELSE right(trim(s.codigo_situacao_tributaria), 2) END AS cst,
                   coalesce(right(nullif(trim(s.situacao_tributaria_ipi), ''), 2),
                            CASE WHEN coalesce(s.valor_ipi_nfe, 0) > 0 THEN '50' ELSE '53' END) AS cst_ipi,
                   coalesce(right(nullif(trim(s.situacao_tributaria_pis), ''), 2), '07') AS cst_pis,
                   coalesce(right(nullif(trim(s.situacao_tributaria_cofins), ''), 2), '07') AS cst_cofins
              FROM erp_mat.item_nota_servico s
              LEFT JOIN erp_ven.produto p ON p.sequencial_produto = s.sequencial_produto
              LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal
             WHERE s.sequencial_nota_saida = p_sequencial_nota) x;
  END IF;

  -- Instalments: the invoice's receivable titles by due date.
  DELETE FROM erp_nfe.duplicata WHERE id_nota_fiscal = v_id;
  INSERT INTO erp_nfe.duplicata (id_nota_fiscal, numero_parcela, data_vencimento, valor)
  SELECT v_id, row_number() OVER (ORDER BY t.data_vencimento, t.numero_titulo, t.sequencial_titulo_receber),
         t.data_vencimento, t.valor
    FROM erp_fin.titulo_receber t
   WHERE t.sequencial_nota_saida = p_sequencial_nota AND coalesce(t.valor, 0) > 0 AND t.data_vencimento IS NOT NULL;

  -- Referenced documents: own NF-e and other issuers' keys of the stand-alone invoice, the NF-e of
  -- a complementary invoice and the paper invoice it names.
  DELETE FROM erp_nfe.nota_fiscal_devolucao WHERE id_nota_fiscal = v_id;
  INSERT INTO erp_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal, chave_acesso, modelo, serie,
                                             numero, data_emissao, situacao)
  SELECT nextval('erp_nfe.sq_nota_fiscal'), v_id, r.chave_acesso, substr(r.chave_acesso, 21, 2), r.serie, r.numero,
         r.data_emissao, r.situacao
    FROM (SELECT coalesce(nf.chave_acesso, d.chave_acesso) AS chave_acesso, nf.serie, nf.numero_documento AS numero,
                 nf.data_emissao, nf.situacao, d.id_nota_saida_documentos AS ordem
            FROM erp_mat.nota_saida_documentos d
            LEFT JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = d.id_nota_fiscal_referenciada
           WHERE d.sequencial_nota_saida = p_sequencial_nota
          UNION ALL
          SELECT coalesce(nf.chave_acesso, v_ns.chave_acesso_nfe), nf.serie, nf.numero_documento, nf.data_emissao,
                 nf.situacao, 0
            FROM (SELECT 1) um
            LEFT JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = v_ns.id_nota_fiscal_referencia
           WHERE coalesce(nf.chave_acesso, v_ns.chave_acesso_nfe) IS NOT NULL) r
   WHERE length(r.chave_acesso) = 44 AND coalesce(r.situacao, 'A') NOT IN ('C', 'R')
   ORDER BY r.ordem;
  IF v_ns.numero_nota_referenciada IS NOT NULL AND NOT EXISTS (
       SELECT 1 FROM erp_nfe.nota_fiscal_devolucao WHERE id_nota_fiscal = v_id) THEN
    INSERT INTO erp_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal, modelo, especie, serie, numero,
                                               data_emissao, documento, uf)
    SELECT nextval('erp_nfe.sq_nota_fiscal'), v_id, '01', v_ns.especie_referenciada, v_ns.serie_referenciada,
           v_ns.numero_nota_referenciada, v_ns.data_emissao_referenciada, erp.so_numero(e.cnpj), e.uf
      FROM erp_fis.empresa e WHERE e.codigo_empresa = v_ns.codigo_empresa;
  END IF;

  -- The header: the invoice, its recipient, carrier and totals.
  SELECT md.codigo INTO v_modelo
    FROM erp_ven.categoria_pedido cp
    JOIN erp_fis.modelo_documento_efd md ON md.id_modelo_documento_efd = cp.id_modelo_documento_efd
   WHERE cp.sequencial_categoria_pedido = coalesce(v_ns.sequencial_categoria_pedido,
           (SELECT sequencial_categoria_pedido FROM erp_ven.pedido WHERE sequencial_pedido = v_ns.sequencial_pedido));
  -- The key's code (cNF): eight digits drawn at random, so that no key can be worked out from
  -- the invoice's public data, never equal to the invoice number; drawn once, kept through every
  -- rebuild.
  LOOP
    v_cnf := ('x' || substr(md5(gen_random_uuid()::text), 1, 15))::bit(60)::bigint % 100000000;
    EXIT WHEN v_cnf <> v_ns.nota_saida % 100000000;
  END LOOP;
  UPDATE erp_nfe.nota_fiscal n
     SET codigo_empresa = v_ns.codigo_empresa, sequencial_nota = p_sequencial_nota, tipo_documento = 1,
         origem = p_origem, numero_documento = v_ns.nota_saida, serie = coalesce(v_ns.serie, '1'),
         especie = coalesce(v_ns.especie, 'NF'),
         -- Issued at the server's wall-clock time of the day the invoice carries (an invoice keeps
         -- its date alone); a rebuild on that same day keeps the time it was first issued at.
         data_emissao = CASE WHEN v_ns.data_emissao IS NULL THEN localtimestamp(0)
                             WHEN v_ns.data_emissao <> date_trunc('day', v_ns.data_emissao) THEN v_ns.data_emissao
                             WHEN date_trunc('day', n.data_emissao) = v_ns.data_emissao
                                  AND n.data_emissao <> v_ns.data_emissao THEN n.data_emissao
                             ELSE v_ns.data_emissao + localtimestamp(0)::time END,
         -- The goods leave at the time the clerk gave (the load list's exit time, or an exit date
         -- typed with its time); without one the document states no exit.
         data_saida_entrada = CASE WHEN v_ns.data_saida IS NULL THEN NULL
                                   WHEN trim(r.horario_saida) ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$'
                                     THEN date_trunc('day', v_ns.data_saida) + trim(r.horario_saida)::time
                                   WHEN v_ns.data_saida <> date_trunc('day', v_ns.data_saida) THEN v_ns.data_saida END,
         categoria = coalesce(v_ns.sequencial_categoria_pedido, ped.sequencial_categoria_pedido),
         finalidade = CASE WHEN v_ns.finalidade_emissao ~ '^[1-4]$' THEN v_ns.finalidade_emissao::integer ELSE 1 END,
         natureza_operacao = left(coalesce((SELECT no.descricao FROM erp_nfe.item_nota i
                                              JOIN erp_mat.natureza_operacao no
                                                ON no.codigo_natureza_operacao::text = i.cfop
                                             WHERE i.id_nota_fiscal = v_id ORDER BY i.numero_item LIMIT 1),
                                           cat.descricao, 'VENDA'), 60),
         forma_pgto_sefaz = CASE WHEN EXISTS (SELECT 1 FROM erp_nfe.duplicata d WHERE d.id_nota_fiscal = v_id)
                                 THEN '15' ELSE '90' END,
         codigo_cliente = c.codigo_cliente, codigo_entidade_dest = c.codigo_cliente, id_entidade_dest = c.id_entidade,
         nome_dest = left(c.razao_social, 100), dest_documento = nullif(erp.so_numero(c.cgc), ''),
         dest_ie = CASE WHEN upper(trim(c.inscricao_estadual)) = 'ISENTO' THEN NULL
                        ELSE nullif(erp.so_numero(c.inscricao_estadual), '') END,
         dest_ind_ie = erp_nfe.indicador_ie_destinatario(c.inscricao_estadual),
         dest_logradouro = nullif(left(trim(c.endereco), 60), ''), dest_numero = left(coalesce(nullif(trim(c.numero), ''), 'S/N'), 60),
         dest_bairro = nullif(left(trim(c.bairro), 60), ''), dest_codigo_municipio = ci.codigo_municipio_ibge::text,
         dest_municipio = nullif(left(trim(coalesce(ci.descricao, c.cidade)), 60), ''), dest_uf = nullif(trim(c.uf), ''),
         dest_cep = nullif(erp.so_numero(c.cep), ''),
         dest_codigo_pais = CASE WHEN c.uf = 'EX' THEN NULL ELSE '1058' END,
         dest_pais = CASE WHEN c.uf = 'EX' THEN NULL ELSE 'BRASIL' END,
         dest_fone = nullif(left(erp.so_numero(c.fone), 14), ''), dest_suframa = nullif(left(trim(c.suframa), 9), ''),
         modalidade_frete = coalesce(r.codigo_modalidade_frete,
                                     CASE WHEN t.sequencial_transportadora IS NULL THEN 9 ELSE 0 END),
         id_entidade_transp = t.id_entidade, transp_documento = nullif(erp.so_numero(t.cgc), ''),
         transp_nome = nullif(left(trim(t.razao_social), 60), ''),
         transp_ie = CASE WHEN upper(trim(t.inscricao_estadual)) = 'ISENTO' THEN 'ISENTO'
                          ELSE nullif(left(erp.so_numero(t.inscricao_estadual), 14), '') END,
         transp_endereco = nullif(left(concat_ws(', ', nullif(trim(t.endereco), ''), nullif(trim(t.numero), '')), 60), ''),
         transp_municipio = nullif(left(trim(t.cidade), 60), ''), transp_uf = nullif(trim(t.uf), ''),
         placa = coalesce(nullif(trim(v_ns.placa_veiculo), ''), nullif(trim(r.placa_veiculo), ''), nullif(trim(t.placa_veiculo), '')),
         uf_placa = coalesce(nullif(trim(v_ns.uf_placa), ''), nullif(trim(r.uf_placa), ''), nullif(trim(t.uf_placa), '')),
         rntc = nullif(trim(t.rntrc), ''), placa_reboque = nullif(trim(r.placa_carreta), ''),
         quantidade_volumes = v_ns.quantidade_volumes, especie_volumes = nullif(trim(v_ns.especie_volumes), ''),
         marca_volumes = nullif(trim(v_ns.marca), ''), peso_liquido = v_ns.peso_liquido, peso_bruto = v_ns.peso_bruto,
         numero_lacre = nullif(trim(r.numero_lacre), ''),
         base_icms = s.base_icms, valor_icms = s.valor_icms, base_icms_st = s.base_icms_st,
         valor_icms_st = s.valor_icms_st, valor_produtos = s.valor_produtos, valor_frete = s.valor_frete,
         valor_desconto = s.valor_desconto, valor_ipi = s.valor_ipi, valor_pis = s.valor_pis,
         valor_cofins = s.valor_cofins, valor_outros = s.valor_outros,
         valor_icms_inter_uf_destino = s.valor_icms_uf_dest, valor_fcp_uf_destino = s.valor_fcp_uf_dest,
         valor_icms_uf_remetente = s.valor_icms_uf_remet,
         valor_total = coalesce(v_ns.valor_total,
                                s.valor_produtos + coalesce(s.valor_icms_st, 0) + coalesce(s.valor_frete, 0)
                                + coalesce(s.valor_ipi, 0) + coalesce(s.valor_outros, 0) - coalesce(s.valor_desconto, 0)),
         informacoes_complementares = nullif(left(concat_ws(' ', nullif(trim(v_ns.observacoes), ''),
                                                            nullif(trim(v_ns.observacoes_adicionais), '')), 4000), ''),
         id_modelo_documento_efd = cat.id_modelo_documento_efd,
         senha_chave_acesso = CASE WHEN NOT v_novo AND v_sit = 'P' THEN n.senha_chave_acesso  -- its key stays
                                   WHEN v_novo OR coalesce(n.senha_chave_acesso, '') !~ '^[0-9]{8}$'
                                     THEN lpad(v_cnf::text, 8, '0')
                                   WHEN n.senha_chave_acesso::bigint = v_ns.nota_saida % 100000000
                                     THEN lpad(v_cnf::text, 8, '0')
                                   ELSE n.senha_chave_acesso END
    FROM (SELECT 1) um
    LEFT JOIN erp_ven.pedido ped ON ped.sequencial_pedido = v_ns.sequencial_pedido
    LEFT JOIN erp_ven.categoria_pedido cat
           ON cat.sequencial_categoria_pedido = coalesce(v_ns.sequencial_categoria_pedido, ped.sequencial_categoria_pedido)
    LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = v_ns.codigo_cliente
    LEFT JOIN LATERAL (SELECT x.* FROM erp_fin.cidade x
                        WHERE x.codigo = c.codigo_cidade
                           OR (x.uf = c.uf AND upper(x.descricao) = upper(c.cidade))
                        ORDER BY (x.codigo = c.codigo_cidade) DESC NULLS LAST LIMIT 1) ci ON true
    LEFT JOIN erp_ven.romaneio r ON r.sequencial_romaneio = v_ns.sequencial_romaneio
    LEFT JOIN erp_ven.transportadora t
           ON t.sequencial_transportadora = coalesce(v_ns.sequencial_transportadora, r.sequencial_transportadora)
    CROSS JOIN (SELECT sum(i.base_icms) AS base_icms, sum(i.valor_icms) AS valor_icms,
                       sum(i.base_icms_st) AS base_icms_st, sum(i.valor_icms_st) AS valor_icms_st,
                       coalesce(sum(i.valor_total), 0) AS valor_produtos, sum(i.valor_frete) AS valor_frete,
                       sum(i.valor_desconto) AS valor_desconto, sum(i.valor_ipi) AS valor_ipi,
                       sum(i.valor_pis) AS valor_pis, sum(i.valor_cofins) AS valor_cofins,
                       sum(i.valor_outros) AS valor_outros, sum(i.valor_icms_uf_dest) AS valor_icms_uf_dest,
                       sum(i.valor_fcp_uf_dest) AS valor_fcp_uf_dest, sum(i.valor_icms_uf_remet) AS valor_icms_uf_remet
                  FROM erp_nfe.item_nota i WHERE i.id_nota_fiscal = v_id) s
   WHERE n.id_nota_fiscal = v_id;

  IF v_novo OR v_sit IS DISTINCT FROM 'P' THEN
    PERFORM erp_nfe.pkg_nota_fiscal__chave_dos_campos(v_id, v_modelo);
  END IF;
END $$;

-- The key of a document's fields as written: the same key while they are the same, a new one when
-- the month, number, series or emission form changed (the authority refuses a key whose month is
-- not the emission's). An issuer without CNPJ or state has no key yet. Outgoing and entry
-- documents alike.
CREATE OR REPLACE FUNCTION erp_nfe.pkg_nota_fiscal__chave_dos_campos(p_id bigint, p_modelo varchar)
  RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE erp_nfe.nota_fiscal n
     SET chave_acesso = erp_nfe.chave_acesso_nfe(e.uf, n.data_emissao, e.cnpj, coalesce(p_modelo, '55'), n.serie,
                                                 n.numero_documento, n.forma_emissao, n.senha_chave_acesso::bigint)
    FROM erp_fis.empresa e
   WHERE n.id_nota_fiscal = p_id AND e.codigo_empresa = n.codigo_empresa AND e.cnpj IS NOT NULL
     AND erp.codigo_uf_ibge(e.uf) IS NOT NULL;
END $$;

CREATE OR REPLACE FUNCTION erp_nfe.pkg_item_nota__gerar_item_nfe(p_item bigint, p_origem varchar, p_modo integer)
  RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  IF p_item IS NULL THEN
    RAISE EXCEPTION 'Item de origem não informado para gerar o item da NF-e.';
  END IF;
END $$;
