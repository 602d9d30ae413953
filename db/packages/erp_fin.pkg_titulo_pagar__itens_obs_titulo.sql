-- ERP_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO(invoice): the items an incoming invoice's
-- payable titles pay, written on the titles when the invoice is closed: the materials of its items
-- ("code - description"), in the order of the items, separated by ", ", within the column's 500
-- characters. APAGAR_ITENS_OBS_TITULO(invoice), when it is reopened, takes them off again.
CREATE OR REPLACE FUNCTION erp_fin.pkg_titulo_pagar__concatena_itens_obs_titulo(p_sequencial_nota bigint)
RETURNS void LANGUAGE sql AS $$
  UPDATE erp_fin.titulo_pagar t
     SET observacao_itens = (
           SELECT left(string_agg(x.texto, ', ' ORDER BY x.primeiro), 500)
             FROM (SELECT i.codigo_material::text || ' - ' || coalesce(m.descricao, '') AS texto,
                          min(i.sequencial_item_entrada) AS primeiro
                     FROM erp_mat.item_entrada i
                     LEFT JOIN erp_mat.material m ON m.codigo_material = i.codigo_material
                    WHERE i.sequencial_nota_entrada = p_sequencial_nota AND i.codigo_material IS NOT NULL
                    GROUP BY i.codigo_material, m.descricao) x)
   WHERE t.sequencial_nota_entrada = p_sequencial_nota
$$;

CREATE OR REPLACE FUNCTION erp_fin.pkg_titulo_pagar__apagar_itens_obs_titulo(p_sequencial_nota bigint)
RETURNS void LANGUAGE sql AS $$
  UPDATE erp_fin.titulo_pagar SET observacao_itens = NULL
   WHERE sequencial_nota_entrada = p_sequencial_nota AND observacao_itens IS NOT NULL
$$;
