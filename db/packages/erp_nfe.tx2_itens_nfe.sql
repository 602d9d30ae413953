-- The items of an NF-e in the document service's tx2 text: for each item of the invoice, in item
-- order, its "NAME=value" lines joined by CR LF (product, ICMS with its substitution, relief,
-- deferral and FCP parts, Simples Nacional credit, IPI, import tax, PIS, COFINS, fuel, RECOPI,
-- interstate destination share and the customer's order), a null field not written and every
-- text value written by erp_nfe.tx2_valor. The block's own command lines (INCLUIRITEM,
-- SALVARITEM) and the item's import and export parts are the NF-e writer's; id_item_nota is the
-- item those parts belong to. p_ambiente is the environment letter of the technical notes
-- ('P' production, 'H' homologation). No rows for an invoice whose company has no NF-e
-- parameters.
-- The lines of PIS or COFINS of an item (the two taxes' groups have the same fields under their
-- own names, p_nomes: situation, base, rate, value, quantity base, value a unit): base and rate
-- unless the situation is 03, 04 or 06 to 09, the value unless 04 or 06 to 09, the quantity and
-- the value a unit for situation 03; null when none is written.
CREATE OR REPLACE FUNCTION erp_nfe.tx2_contribuicao(p_nomes text[], p_cst_escrito text, p_cst text, p_base numeric,
                                                    p_aliquota numeric, p_valor numeric, p_quantidade text)
  RETURNS text
  LANGUAGE sql STABLE PARALLEL SAFE  -- to_char follows the session's settings
AS $$
  SELECT nullif(concat_ws(E'\r\n',
           p_nomes[1] || '=' || p_cst_escrito,
           CASE WHEN p_cst NOT IN ('03','04','06','07','08','09') THEN nullif(concat_ws(E'\r\n',
             p_nomes[2] || '=' || round(p_base, 2)::text,
             p_nomes[3] || '=' || round(p_aliquota, 4)::text), '') END,
           p_nomes[4] || '=' || CASE WHEN p_cst NOT IN ('04','06','07','08','09') THEN round(p_valor, 2)::text END,
           CASE WHEN p_cst = '03' THEN nullif(concat_ws(E'\r\n',
             p_nomes[5] || '=' || p_quantidade,
             p_nomes[6] || '=' || to_char(p_valor, 'FM99999999990.0000')), '') END), '')
$$;

CREATE OR REPLACE FUNCTION erp_nfe.tx2_itens_nfe(p_id_nota_fiscal bigint, p_ambiente text)
  RETURNS TABLE (id_item_nota bigint, linhas text)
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
         (SELECT upper(max(pa.name)) FROM erp.parameters pa) = 'FANTEROLBEEF',
         coalesce(erp_pdv.datavigencianotatecnica('2020.005', n.codigo_empresa, coalesce(m.codigo, '55'), 1.00, p_ambiente)
                  <= localtimestamp, false)
    INTO v_v3, v_regime_sn, v_dest_uf, v_origem, v_empresa, v_fcp_suprimido, v_caixa, v_barra
    FROM erp_nfe.vw_nfe2 n
    JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
    JOIN erp_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa
    LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
    LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = n.id_modelo_documento_efd
   WHERE n.id_nota_fiscal = p_id_nota_fiscal;
  IF NOT FOUND THEN
    RETURN;
  END IF;

  -- i: the item with its text values, whether none of them has anything to trim (then they are
  -- written as they are) and what its fields test more than once, each worked out once a row (the
  -- window keeps i apart from the select list). A group of fields that share a condition is one
  -- part of the line list, absent when the condition fails or none of its fields has a value.
  -- Never written: CNPJFab_I05e, EXTIPI_I06, the older fuel and order fields (cProdANP_L102,
  -- UFCons_L120, xPED_I30, nItemPed_I31) and vBCSTDest_N31/vICMSSTDest_N32, which belong to the
  -- ST-transfer group, not to the CST 60 group.
  RETURN QUERY
  SELECT i.id_item_nota,
         concat_ws(E'\r\n',
           -- product
           'NITEM_H02=' || i.n_item::text,
           'CPROD_I02=' || erp_nfe.tx2_valor(i.codigo_produto, i.limpo),
           'CEAN_I03=' || erp_nfe.tx2_valor(i.cean, i.limpo),
           'CBARRA_I03A=' || CASE WHEN v_barra THEN erp_nfe.tx2_valor(i.codigo_barras, i.limpo) END,
           'XPROD_I04=' || erp_nfe.tx2_valor(i.xprod, i.limpo),
           'NCM_I05=' || erp_nfe.tx2_valor(i.ncm, i.limpo),
           'CEST_I05C=' || erp_nfe.tx2_valor(i.cest, i.limpo),
           'INDESCALA_I05D=' || CASE WHEN NOT v_v3 AND coalesce(trim(i.cest), '') <> '' THEN 'S' END,
           'CBENEF_I05F=' || CASE WHEN NOT v_v3 THEN erp_nfe.tx2_valor(i.cbenef, i.limpo) END,
           'CFOP_I08=' || erp_nfe.tx2_valor(i.cfop, i.limpo),
           'UCOM_I09=' || erp_nfe.tx2_valor(i.ucom, i.limpo),
           'QCOM_I10=' || CASE WHEN i.tipo_devolucao = 'V' THEN '0' WHEN v_v3 THEN i.quantidade_t
                               WHEN i.caixa THEN to_char(i.quantidade / i.quantidade_embalagem, 'FM99999999990.0000')
                               ELSE i.quantidade_comercial_t END,
           'VUNCOM_I10A=' || CASE WHEN v_v3 THEN i.valor_unitario_t
                                  WHEN i.caixa THEN to_char(i.valor_unitario * i.quantidade_embalagem, 'FM99999999990.0000000000')
                                  ELSE i.valor_unitario_comercial_t END,
           'VPROD_I11=' || CASE WHEN v_origem = 'A' AND i.desconto_texto > '0'
                                THEN round(i.quantidade * i.valor_unitario, 2)::text ELSE i.valor_total_t END,
           'CEANTRIB_I12=' || erp_nfe.tx2_valor(i.ceantrib, i.limpo),
           'CBARRATRIB_I12A=' || CASE WHEN v_barra THEN erp_nfe.tx2_valor(i.cbarratrib, i.limpo) END,
           'UTRIB_I13=' || erp_nfe.tx2_valor(i.unidade_tributavel, i.limpo),
           'QTRIB_I14=' || CASE WHEN i.tipo_devolucao = 'V' THEN '0' ELSE i.quantidade_tributavel_t END,
           'VUNTRIB_I14A=' || i.valor_unitario_tributavel_t,
           -- freight, insurance, discount and other expenses only when there are any (the layout
           -- refuses a zero in these fields)
           'VFRETE_I15=' || nullif(i.valor_frete_t, '0.00'),
           'VSEG_I16=' || nullif(i.valor_seguro_t, '0.00'),
           'VDESC_I17=' || nullif(i.valor_desconto_t, '0.00'),
           'VOUTRO_I17A=' || nullif(i.valor_outros_t, '0.00'),
           'INDTOT_I17B=' || i.ind_tot::text,
           'INFADPROD_V01=' || erp_nfe.tx2_valor(i.info_adicional, i.limpo),
           -- ICMS
           'ORIG_N11=' || CASE WHEN i.sn OR i.origem = 9 THEN '0' ELSE i.origem::text END,
           'CST_N12=' || CASE WHEN NOT i.sn THEN erp_nfe.tx2_valor(i.cst, i.limpo) END,
           'MODBC_N13=' || CASE WHEN NOT (i.cst IN ('30','40','41','50','60')) AND (i.csosn IS NULL OR i.csosn = '900')
                                THEN i.mod_bc::text END,
           CASE WHEN i.icms_proprio THEN nullif(concat_ws(E'\r\n',
             'VBC_N15=' || round(i.base_icms, 2)::text,
             'PICMS_N16=' || CASE WHEN v_v3 THEN round(i.aliquota_icms, 4)::text
                                  ELSE round(i.aliquota_icms - coalesce(i.aliquota_fcp, 0), 4)::text END,
             'VICMS_N17=' || CASE WHEN v_v3 THEN round(i.valor_icms, 2)::text
                                  ELSE round(i.valor_icms - coalesce(i.valor_fcp, 0), 2)::text END), '') END,
           CASE WHEN i.fcp THEN nullif(concat_ws(E'\r\n',
             'VBCFCP_N17A=' || CASE WHEN i.cst IN ('10','20','51','70','90') THEN round(i.base_fcp, 2)::text END,
             'PFCP_N17B=' || CASE WHEN i.cst IN ('00','10','20','51','70','90') THEN round(i.aliquota_fcp, 4)::text END,
             'VFCP_N17C=' || CASE WHEN i.cst IN ('00','10','20','51','70','90') THEN round(i.valor_fcp, 2)::text END), '') END,
           CASE WHEN NOT v_v3 AND i.st_proprio THEN nullif(concat_ws(E'\r\n',
             'VBCFCPST_N23A=' || round(i.base_fcp_st, 2)::text,
             'PFCPST_N23B=' || round(i.aliquota_fcp_st, 4)::text,
             'VFCPST_N23D=' || round(i.valor_fcp_st, 2)::text), '') END,
           -- CST 60: the retained base, the consumer's rate and the retained value go together, or none
           CASE WHEN NOT v_v3 AND i.cst = '60' THEN nullif(concat_ws(E'\r\n',
             'PST_N26A=' || CASE WHEN i.retido THEN round(coalesce(i.aliquota_st_consumidor, 0), 4)::text END,
             'VICMSSUBSTITUTO_N26B=' || CASE WHEN i.retido THEN round(i.valor_icms_substituto, 2)::text END,
             'VBCFCPSTRET_N27A=' || round(i.base_fcp_st_ret, 2)::text,
             'PFCPSTRET_N27B=' || round(i.aliquota_fcp_st_ret, 4)::text,
             'VFCPSTRET_N27D=' || round(i.valor_fcp_st_ret, 2)::text), '') END,
           -- the relief: the groups of the layout that carry vICMSDeson also carry its reason
           'VICMSDESON_N28A=' || CASE WHEN NOT v_v3 AND i.desonerado THEN round(i.valor_icms_desonerado, 2)::text END,
           CASE WHEN i.st THEN nullif(concat_ws(E'\r\n',
             'MODBCST_N18=' || i.mod_bc_st::text,
             'PMVAST_N19=' || CASE WHEN i.mod_bc_st = 4 AND i.mva_st IS NOT NULL THEN round(i.mva_st, 4)::text END,
             'VBCST_N21=' || CASE WHEN i.valor_icms_st IS NOT NULL THEN round(i.base_icms_st, 2)::text END,
             'PICMSST_N22=' || CASE WHEN i.valor_icms_st IS NOT NULL THEN
                                 CASE WHEN v_v3 THEN round(i.aliquota_icms_st, 4)::text
                                      ELSE round(i.aliquota_icms_st - coalesce(i.aliquota_fcp_st, 0), 4)::text END END,
             'VICMSST_N23=' || CASE WHEN v_v3 THEN round(i.valor_icms_st, 2)::text
                                    ELSE round(i.valor_icms_st - coalesce(i.valor_fcp_st, 0), 2)::text END), '') END,
           'PREDBC_N14=' || CASE WHEN i.cst IN ('20','51','70','90','900')
                                 THEN nullif(to_char(i.reducao_base, 'FM99990.00'), '0.00') END,
           'PREDBCST_N20=' || CASE WHEN i.cst IN ('30','70','90') OR i.csosn IN ('201', '202', '203', '900')
                                   THEN nullif(to_char(i.reducao_base_st, 'FM99990.00'), '0.00') END,
           'MOTDESICMS_N28=' || CASE WHEN i.desonerado
                                          OR (i.cst_desonerado AND coalesce(trim(i.cbenef), '') <> ''
                                              AND coalesce(i.valor_icms_desonerado, 0) > 0 AND i.motivo_desoneracao IS NOT NULL)
                                     THEN i.motivo_desoneracao::text END,
           CASE WHEN i.diferido THEN nullif(concat_ws(E'\r\n',
             'VICMSOP_N16A=' || round(i.valor_icms_operacao, 2)::text,
             'PDIF_N16B=' || round(i.percentual_diferimento, 4)::text,
             'VICMSDIF_N16C=' || round(coalesce(i.valor_icms_diferido, 0), 2)::text), '') END,
           CASE WHEN i.cst = '60' AND i.retido THEN concat_ws(E'\r\n',
             'VBCSTRET_N26=' || round(coalesce(i.base_st_retido, 0), 2)::text,
             'VICMSSTRET_N27=' || round(coalesce(i.valor_st_retido, 0), 2)::text) END,
           'VICMSDESON_N27A=' || CASE WHEN v_v3 THEN round(i.valor_icms_desonerado, 2)::text END,
           'CSOSN_N12A=' || erp_nfe.tx2_valor(i.csosn, i.limpo),
           CASE WHEN i.csosn IN ('101','201','900') THEN nullif(concat_ws(E'\r\n',
             'PCREDSN_N29=' || CASE WHEN i.csosn = '900' THEN nullif(round(i.aliquota_credito_sn, 4)::text, '0.0000')
                                    ELSE coalesce(round(i.aliquota_credito_sn, 4)::text, '0.0000') END,
             'VCREDICMSSN_N30=' || CASE WHEN i.csosn = '900' THEN nullif(round(i.valor_credito_sn, 2)::text, '0.00')
                                        ELSE coalesce(round(i.valor_credito_sn, 2)::text, '0.00') END), '') END,
           -- IPI and import tax
           'CENQ_O06=' || erp_nfe.tx2_valor(i.cenq, i.limpo),
           'CST_O09=' || erp_nfe.tx2_valor(i.cst_ipi, i.limpo),
           CASE WHEN i.tag_ipi = '07' THEN nullif(concat_ws(E'\r\n',
             'VBC_O10=' || round(i.base_ipi, 2)::text,
             'PIPI_O13=' || round(i.aliquota_ipi, 4)::text,
             'VIPI_O14=' || round(i.valor_ipi, 2)::text), '') END,
           CASE WHEN i.ii THEN nullif(concat_ws(E'\r\n',
             'VBC_P02=' || round(i.base_ii, 2)::text,
             'VDESPADU_P03=' || round(i.despesas_aduaneiras, 2)::text,
             'VII_P04=' || round(i.valor_ii, 2)::text,
             'VIOF_P05=' || round(i.valor_iof, 2)::text), '') END,
           -- PIS and COFINS
           erp_nfe.tx2_contribuicao(ARRAY['CST_Q06', 'VBC_Q07', 'PPIS_Q08', 'VPIS_Q09', 'QBCPROD_Q10', 'VALIQPROD_Q11'],
                                    erp_nfe.tx2_valor(i.cst_pis, i.limpo), i.cst_pis, i.base_pis, i.aliquota_pis,
                                    i.valor_pis, i.quantidade_t),
           erp_nfe.tx2_contribuicao(ARRAY['CST_S06', 'VBC_S07', 'PCOFINS_S08', 'VCOFINS_S11', 'QBCPROD_S09', 'VALIQPROD_S10'],
                                    erp_nfe.tx2_valor(i.cst_cofins, i.limpo), i.cst_cofins, i.base_cofins,
                                    i.aliquota_cofins, i.valor_cofins, i.quantidade_t),
           -- taxes' total, fuel, RECOPI, interstate destination share, the customer's order
           'VTOTTRIB_M02=' || CASE WHEN i.valor_tot_trib IS NULL THEN '0' ELSE round(i.valor_tot_trib, 2)::text END,
           CASE WHEN i.anp THEN nullif(concat_ws(E'\r\n',
             'UFCONS_LA06=' || erp_nfe.tx2_valor(i.ufcons, i.limpo),
             'CPRODANP_LA02=' || i.codigo_anp::text,
             'DESCANP_LA03=' || erp_nfe.tx2_valor(i.descricao_anp, i.limpo)), '') END,
           'NRECOPI_LB01=' || erp_nfe.tx2_valor(i.nrecopi, i.limpo),
           CASE WHEN i.difal THEN nullif(concat_ws(E'\r\n',
             'VBCUFDEST_NA03=' || round(i.base_uf_dest, 2)::text,
             'VBCFCPUFDEST_NA04=' || CASE WHEN NOT v_v3 AND coalesce(round(i.valor_fcp_uf_dest, 2)::text, '0.00') <> '0.00'
                                          THEN round(i.base_uf_dest, 2)::text END,
             'PFCPUFDEST_NA05=' || round(i.perc_fcp_uf_dest, 4)::text,
             'PICMSUFDEST_NA07=' || round(i.aliquota_interna_uf_dest, 4)::text,
             'PICMSINTER_NA09=' || round(i.aliquota_interestadual, 2)::text,
             'PICMSINTERPART_NA11=' || round(i.perc_partilha, 4)::text,
             'VFCPUFDEST_NA13=' || round(i.valor_fcp_uf_dest, 2)::text,
             'VICMSUFDEST_NA15=' || round(i.valor_icms_uf_dest, 2)::text,
             'VICMSUFREMET_NA17=' || round(i.valor_icms_uf_remet, 2)::text), '') END,
           'XPED_I60=' || erp_nfe.tx2_valor(i.xped, i.limpo),
           'NITEMPED_I61=' || lpad(coalesce(i.item_pedido_cliente, i.n_item)::text, 6, '0'))
    FROM (SELECT it.*, row_number() OVER (ORDER BY it.numero_item, it.id_item_nota) AS n_item, d.*,
                 erp_nfe.tx2_valores_limpos(concat_ws(E'\x01', it.codigo_produto, d.cean, it.codigo_barras, d.xprod, it.ncm,
                                                      it.cest, it.cbenef, it.cfop, d.ucom, d.ceantrib, d.cbarratrib,
                                                      it.unidade_tributavel, it.info_adicional, d.cst, d.cenq, it.cst_ipi,
                                                      it.cst_pis, it.cst_cofins, d.ufcons, it.descricao_anp, it.nrecopi,
                                                      d.xped)) AS limpo,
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
                 coalesce(it.aliquota_interna_uf_dest, 0) > 0 AS difal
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
                                                   AND coalesce(pr.quantidade_embalagem, 0) > 1) AS caixa) b) c) d
           WHERE it.id_nota_fiscal = p_id_nota_fiscal) i
   ORDER BY i.numero_item, i.id_item_nota;
END;
$$;
