-- The items of an NF-e as the document service's tx2 text needs them: for each item of the
-- invoice, in item order (the writer numbers them as they come), its values as stored and what
-- decides which of its fields are written (the layout, the taxes' groups that apply), one column
-- each, for the NF-e writer to write
-- (product, ICMS with its substitution, relief, deferral and FCP parts, Simples Nacional credit,
-- IPI, import tax, PIS, COFINS, fuel, RECOPI, interstate destination share and the customer's
-- order). What takes a division, a product or a number format is worked here; a value that is
-- only rounded comes as stored. p_ambiente is the environment letter of the technical notes ('P'
-- production, 'H' homologation). No rows for an invoice whose company has no NF-e parameters.
DROP FUNCTION IF EXISTS erp_nfe.tx2_itens_nfe(bigint, text);
DROP FUNCTION IF EXISTS erp_nfe.tx2_contribuicao(text[], text, text, numeric, numeric, numeric, text);

CREATE FUNCTION erp_nfe.tx2_itens_nfe(p_id_nota_fiscal bigint, p_ambiente text)
  RETURNS TABLE (id_item_nota bigint, v3 boolean, barra boolean,
                 codigo_produto text, cean text, codigo_barras text, xprod text, ncm text, cest text, cbenef text,
                 cfop text, ucom text, tipo_devolucao text, caixa boolean, quantidade numeric, quantidade_comercial numeric,
                 qcom_caixa text, valor_unitario numeric, valor_unitario_comercial numeric, vuncom_caixa text,
                 vprod text, ceantrib text, cbarratrib text, unidade_tributavel text,
                 quantidade_tributavel numeric, valor_unitario_tributavel numeric, valor_frete numeric,
                 valor_seguro numeric, valor_desconto numeric, valor_outros numeric, ind_tot integer,
                 info_adicional text,
                 sn boolean, origem integer, cst text, mod_bc integer, csosn text,
                 icms_proprio boolean, base_icms numeric, picms numeric, vicms numeric,
                 fcp boolean, base_fcp numeric, aliquota_fcp numeric, valor_fcp numeric,
                 st_proprio boolean, base_fcp_st numeric, aliquota_fcp_st numeric, valor_fcp_st numeric,
                 retido boolean, aliquota_st_consumidor numeric, valor_icms_substituto numeric,
                 base_fcp_st_ret numeric, aliquota_fcp_st_ret numeric, valor_fcp_st_ret numeric,
                 desonerado boolean, valor_icms_desonerado numeric,
                 st boolean, mod_bc_st integer, mva_st numeric, base_icms_st numeric, valor_icms_st numeric,
                 picmsst numeric, vicmsst numeric, predbc text, predbcst text, motdesicms text,
                 diferido boolean, valor_icms_operacao numeric, percentual_diferimento numeric,
                 valor_icms_diferido numeric, base_st_retido numeric, valor_st_retido numeric,
                 aliquota_credito_sn numeric, valor_credito_sn numeric,
                 cenq text, cst_ipi text, tag_ipi text, base_ipi numeric, aliquota_ipi numeric, valor_ipi numeric,
                 ii boolean, base_ii numeric, despesas_aduaneiras numeric, valor_ii numeric, valor_iof numeric,
                 cst_pis text, base_pis numeric, aliquota_pis numeric, valor_pis numeric, valiqprod_pis text,
                 cst_cofins text, base_cofins numeric, aliquota_cofins numeric, valor_cofins numeric,
                 valiqprod_cofins text, valor_tot_trib numeric,
                 anp boolean, ufcons text, codigo_anp bigint, descricao_anp text, nrecopi text,
                 difal boolean, base_uf_dest numeric, valor_fcp_uf_dest numeric, perc_fcp_uf_dest numeric,
                 aliquota_interna_uf_dest numeric, aliquota_interestadual numeric, perc_partilha numeric,
                 valor_icms_uf_dest numeric, valor_icms_uf_remet numeric,
                 xped text, item_pedido_cliente integer)
  LANGUAGE plpgsql STABLE
  -- The items' query is planned once a session: planned for each invoice it costs as much as it runs.
  SET plan_cache_mode = force_generic_plan
AS $$
#variable_conflict use_column
DECLARE
  v_v3            boolean;  -- the layout of version 3 (null: no version set, neither layout's fields)
  v_regime_sn     boolean;  -- the issuer is in the Simples Nacional (regime 1)
  v_dest_uf       text;
  v_origem        text;
  v_empresa       integer;
  v_fcp_suprimido boolean;  -- a final consumer in another state without a state registration
  v_grupo_destino boolean;  -- an interstate sale to a final consumer (idDest 2, indFinal 1): the only
                            -- operation whose items may carry the destination state's ICMS group
  v_caixa         boolean;  -- the installation that bills boxes of its packed products
  v_barra         boolean;  -- the products' own bar code is in force
BEGIN
  SELECT substr(trim(p.versao_xml), 1, 1) = '3',
         coalesce(e.regime_tributario, 3) = 1,
         n.dest_uf, n.origem, n.codigo_empresa,
         CASE WHEN coalesce(c.consumidor_final, 0) = 1 OR coalesce(n.valor_icms_inter_uf_destino, 0) > 0
                   OR coalesce(trim(n.dest_ie), '') = '' OR n.dest_ind_ie IN (9, 2) THEN 1 ELSE 0 END = 1
           AND n.dest_ind_ie = 9
           AND CASE WHEN n.dest_uf = 'EX' THEN 3 WHEN n.dest_uf = e.uf THEN 1 ELSE 2 END = 2,
         CASE WHEN coalesce(c.consumidor_final, 0) = 1 OR coalesce(n.valor_icms_inter_uf_destino, 0) > 0
                   OR coalesce(trim(n.dest_ie), '') = '' OR n.dest_ind_ie IN (9, 2) THEN 1 ELSE 0 END = 1
           AND CASE WHEN n.dest_uf = 'EX' THEN 3 WHEN n.dest_uf = e.uf THEN 1 ELSE 2 END = 2,
         (SELECT upper(max(pa.name)) FROM erp.parameters pa) = 'FANTEROLBEEF',
         coalesce(erp_pdv.datavigencianotatecnica('2020.005', n.codigo_empresa, coalesce(m.codigo, '55'), 1.00, p_ambiente)
                  <= localtimestamp, false)
    INTO v_v3, v_regime_sn, v_dest_uf, v_origem, v_empresa, v_fcp_suprimido, v_grupo_destino, v_caixa, v_barra
    FROM erp_nfe.vw_nfe2 n
    JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
    JOIN erp_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa
    LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
    LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = n.id_modelo_documento_efd
   WHERE n.id_nota_fiscal = p_id_nota_fiscal;
  IF NOT FOUND THEN
    RETURN;
  END IF;

  -- i: the item with what its fields test more than once, each worked out once a row (OFFSET 0
  -- keeps i apart from the select list), in the order of the invoice's items index (no sort of
  -- the wide rows); the writer numbers the items as they come. Never written: CNPJFab_I05e, EXTIPI_I06, the
  -- older fuel and order fields (cProdANP_L102, UFCons_L120, xPED_I30, nItemPed_I31) and
  -- vBCSTDest_N31/vICMSSTDest_N32, which belong to the ST-transfer group, not to the CST 60 group.
  RETURN QUERY
  SELECT i.id_item_nota, v_v3, v_barra,
         i.codigo_produto::text, i.cean::text, i.codigo_barras::text, i.xprod::text, i.ncm::text, i.cest::text, i.cbenef::text,
         i.cfop::text, i.ucom::text, i.tipo_devolucao::text, coalesce(i.caixa, false), i.quantidade, coalesce(i.quantidade_comercial, i.quantidade),
         CASE WHEN i.caixa THEN to_char(i.quantidade / i.quantidade_embalagem, 'FM99999999990.0000') END,
         i.valor_unitario, coalesce(i.valor_unitario_comercial, i.valor_unitario),
         CASE WHEN i.caixa THEN to_char(i.valor_unitario * i.quantidade_embalagem, 'FM99999999990.0000000000') END,
         CASE WHEN v_origem = 'A' AND i.desconto_texto > '0' THEN round(i.quantidade * i.valor_unitario, 2)::text
              ELSE round(i.valor_total, 2)::text END,
         i.ceantrib::text, i.cbarratrib::text, i.unidade_tributavel::text,
         coalesce(i.quantidade_tributavel, i.quantidade), coalesce(i.valor_unitario_tributavel, i.valor_unitario),
         i.valor_frete, i.valor_seguro, i.valor_desconto, i.valor_outros, i.ind_tot, i.info_adicional::text,
         -- ICMS
         i.sn, i.origem, i.cst::text, i.mod_bc, i.csosn::text,
         i.icms_proprio, i.base_icms,
         CASE WHEN v_v3 THEN i.aliquota_icms ELSE i.aliquota_icms - coalesce(i.aliquota_fcp, 0) END,
         CASE WHEN v_v3 THEN i.valor_icms ELSE i.valor_icms - coalesce(i.valor_fcp, 0) END,
         i.fcp, i.base_fcp, i.aliquota_fcp, i.valor_fcp,
         i.st_proprio, i.base_fcp_st, i.aliquota_fcp_st, i.valor_fcp_st,
         i.retido, i.aliquota_st_consumidor, i.valor_icms_substituto, i.base_fcp_st_ret, i.aliquota_fcp_st_ret,
         i.valor_fcp_st_ret,
         i.desonerado, i.valor_icms_desonerado,
         i.st, i.mod_bc_st, i.mva_st, i.base_icms_st, i.valor_icms_st,
         CASE WHEN v_v3 THEN i.aliquota_icms_st ELSE i.aliquota_icms_st - coalesce(i.aliquota_fcp_st, 0) END,
         CASE WHEN v_v3 THEN i.valor_icms_st ELSE i.valor_icms_st - coalesce(i.valor_fcp_st, 0) END,
         CASE WHEN i.cst IN ('20','51','70','90','900') THEN nullif(to_char(i.reducao_base, 'FM99990.00'), '0.00') END,
         CASE WHEN i.cst IN ('30','70','90') OR i.csosn IN ('201', '202', '203', '900')
              THEN nullif(to_char(i.reducao_base_st, 'FM99990.00'), '0.00') END,
         CASE WHEN i.desonerado
                   OR (i.cst_desonerado AND coalesce(trim(i.cbenef), '') <> ''
                       AND coalesce(i.valor_icms_desonerado, 0) > 0 AND i.motivo_desoneracao IS NOT NULL)
              THEN i.motivo_desoneracao::text END,
         i.diferido, i.valor_icms_operacao, i.percentual_diferimento, i.valor_icms_diferido,
         i.base_st_retido, i.valor_st_retido, i.aliquota_credito_sn, i.valor_credito_sn,
         -- IPI and import tax
         i.cenq::text, i.cst_ipi::text, i.tag_ipi::text, i.base_ipi, i.aliquota_ipi, i.valor_ipi,
         i.ii, i.base_ii, i.despesas_aduaneiras, i.valor_ii, i.valor_iof,
         -- PIS and COFINS: the value a unit of situation 03 as its number format writes it
         i.cst_pis::text, i.base_pis, i.aliquota_pis, i.valor_pis,
         CASE WHEN i.cst_pis = '03' THEN to_char(i.valor_pis, 'FM99999999990.0000') END,
         i.cst_cofins::text, i.base_cofins, i.aliquota_cofins, i.valor_cofins,
         CASE WHEN i.cst_cofins = '03' THEN to_char(i.valor_cofins, 'FM99999999990.0000') END,
         -- taxes' total, fuel, RECOPI, interstate destination share, the customer's order
         i.valor_tot_trib, i.anp, i.ufcons::text, i.codigo_anp, i.descricao_anp::text, i.nrecopi::text,
         i.difal, i.base_uf_dest, i.valor_fcp_uf_dest, i.perc_fcp_uf_dest, i.aliquota_interna_uf_dest,
         i.aliquota_interestadual, i.perc_partilha, i.valor_icms_uf_dest, i.valor_icms_uf_remet,
         i.xped::text, i.item_pedido_cliente
    FROM (SELECT it.*, d.*,
                 d.cst IN ('00','10','20','51','70','90','900') AND NOT (d.cst = '51' AND coalesce(it.base_icms, 0) = 0)
                   AS icms_proprio,
                 NOT v_v3 AND NOT v_fcp_suprimido AND coalesce(it.aliquota_fcp, 0) <> 0 AS fcp,
                 d.cst IN ('10','30','70','90') AS st_proprio,
                 d.cst IN ('10','30','70','90') OR d.csosn IN ('201', '202', '203', '900') AS st,
                 coalesce(it.base_st_retido, 0) <> 0 OR coalesce(it.valor_st_retido, 0) <> 0 AS retido,
                 d.cst IN ('20','30','40','41','50','70','90') AS cst_desonerado,
                 d.cst IN ('20','30','40','41','50','70','90') AND coalesce(it.valor_icms_desonerado, 0) > 0 AS desonerado,
                 NOT v_v3 AND it.origem = 0 AND d.cst = '51' AND coalesce(it.valor_icms_diferido, 0) > 0 AS diferido,
                 coalesce(it.valor_ii, 0) <> 0 AS ii,
                 coalesce(it.codigo_anp, 0) <> 0 AS anp,
                 -- the destination's rate kept on an item of any other operation (a sale within the
                 -- state, abroad, to a payer who resells) is no share of it: the authority refuses
                 -- the group there (rejection 695)
                 v_grupo_destino AND coalesce(it.aliquota_interna_uf_dest, 0) > 0 AS difal
            FROM erp_nfe.vw_item_nfe2 it
           CROSS JOIN LATERAL (
             SELECT c.cst, v_regime_sn AND c.cst IN ('101','102','103','201','202','203','300','400','500','900') AS sn,
                    CASE WHEN c.cst IN ('101','102','201','202','900')
                              OR (v_regime_sn AND c.cst IN ('103','203','300','400','500')) THEN c.cst END AS csosn,
                    c.caixa, c.quantidade_embalagem,
                    CASE WHEN v_v3 THEN coalesce(nullif(trim(it.ean), ''), ' ')
                         WHEN c.caixa THEN CASE WHEN erp.valida_gtin(c.gtin_caixa) = 1 THEN c.gtin_caixa
                                                ELSE coalesce(nullif(trim(it.ean), ''), 'SEM GTIN') END
                         ELSE coalesce(nullif(trim(it.dun_comercial), ''), nullif(trim(it.ean), ''), 'SEM GTIN') END AS cean,
                    CASE WHEN coalesce(trim(it.codigo_produto_cliente), '') <> ''
                         THEN trim(it.codigo_produto_cliente) || ' - ' || it.descricao ELSE it.descricao END AS xprod,
                    CASE WHEN v_v3 THEN it.unidade_medida WHEN c.caixa THEN 'CX'
                         ELSE coalesce(it.unidade_comercial, it.unidade_medida) END AS ucom,
                    CASE WHEN v_v3 THEN coalesce(nullif(trim(it.ean), ''), ' ')
                         ELSE coalesce(nullif(trim(it.ean), ''), 'SEM GTIN') END AS ceantrib,
                    trim(it.codigo_barras) AS cbarratrib,
                    lpad(it.ipi_enquadramento, 3, '0') AS cenq,
                    coalesce(it.uf_consumo, v_dest_uf) AS ufcons,
                    CASE WHEN coalesce(trim(it.pedido_cliente), '') <> '' THEN substr(trim(it.pedido_cliente), 1, 15) END AS xped
               -- c and b each a row of its own (OFFSET 0): each use of c.cst and c.caixa above
               -- reads the value worked out once, not the box lookups again in every field that
               -- tests them (up to eight lookups an item, at the installation that bills boxes)
               FROM (SELECT trim(it.cst_icms) AS cst, b.caixa,
                            -- the boxes: the product's package size and the GTIN-14 of its box
                            CASE WHEN b.caixa THEN (SELECT pr.quantidade_embalagem FROM erp_ven.produto pr
                                                     WHERE pr.sequencial_produto = it.sequencial_produto) END
                              AS quantidade_embalagem,
                            CASE WHEN b.caixa
                                 THEN (SELECT max(pe.codigo_ean)
                                         FROM erp_ven.produto_ean pe
                                         JOIN erp_ven.produto pr2 ON pr2.codigo_produto = pe.codigo
                                        WHERE pr2.sequencial_produto = it.sequencial_produto AND pe.natureza = 'P'
                                          AND pe.padrao = '14' AND pe.codigo_empresa = v_empresa) END AS gtin_caixa
                       FROM (SELECT v_caixa AND NOT v_v3
                                    AND EXISTS (SELECT 1 FROM erp_ven.produto pr
                                                 WHERE pr.sequencial_produto = it.sequencial_produto
                                                   AND coalesce(pr.apuracao_quantidade_expedida, 0) > 0
                                                   AND coalesce(pr.quantidade_embalagem, 0) > 1) AS caixa OFFSET 0) b OFFSET 0) c) d
           WHERE it.id_nota_fiscal = p_id_nota_fiscal
           ORDER BY it.numero_item, it.id_item_nota OFFSET 0) i
   ORDER BY i.numero_item, i.id_item_nota;
END;
$$;
