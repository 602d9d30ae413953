-- The means of payment (tPag) of an own incoming invoice's NF-e: the purchase's payable titles
-- (those its closing made, or that name it), the first by due date, paid
--   by boleto (a bar code or typed line) 15, by PIX (a key or QR code) 17, by transfer to the
--   supplier's account 18, by cheque 02;
--   otherwise 99, described (xPag, required with 99) by the title's species or its modality.
-- No row when the purchase has no title: its NF-e goes "Sem pagamento" (90).
CREATE OR REPLACE FUNCTION erp_nfe.meio_pagamento_nota_entrada(p_sequencial_nota_entrada bigint)
  RETURNS TABLE (meio varchar, descricao varchar)
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN nullif(trim(m.codigo_barra), '') IS NOT NULL OR nullif(trim(m.linha_digitavel), '') IS NOT NULL THEN '15'
              WHEN nullif(trim(m.chave_pix), '') IS NOT NULL OR nullif(trim(m.pix_qrcode), '') IS NOT NULL THEN '17'
              WHEN nullif(trim(m.conta_corrente), '') IS NOT NULL THEN '18'
              WHEN t.pedido_cheque IS NOT NULL THEN '02'
              ELSE '99' END::varchar,
         left(coalesce(nullif(trim(et.descricao), ''), nullif(trim(m.descricao_modalidade), ''),
                       nullif(trim(et.codigo_especie), ''), 'Título a pagar'), 60)::varchar
    FROM erp_fin.titulo_pagar t
    LEFT JOIN erp_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo
    LEFT JOIN LATERAL (SELECT x.* FROM erp_fin.titulo_pagar_modalidade x
                        WHERE x.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                        ORDER BY x.id_titulo_pagar_modalidade LIMIT 1) m ON true
   WHERE t.sequencial_titulo_pagar IN (SELECT f.sequencial_titulo_pagar FROM erp_mat.titulo_fechamento_nota f
                                        WHERE f.sequencial_nota_entrada = p_sequencial_nota_entrada)
      OR t.sequencial_nota_entrada = p_sequencial_nota_entrada
   ORDER BY t.data_vencimento NULLS LAST, t.sequencial_titulo_pagar
   LIMIT 1
$$;
