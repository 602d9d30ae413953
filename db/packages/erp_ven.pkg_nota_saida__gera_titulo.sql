-- Stand-in of ERP_VEN.PKG_NOTA_SAIDA.GERA_TITULO: the receivable titles of an outgoing invoice, one
-- per instalment of the payment condition (its erp_ven.parcela_condicao rows, else one at sight),
-- the invoice total split in cents with the remainder on the last instalment, numbered
-- "<invoice number>-<instalment>", due on the emission date plus the instalment's days, related to
-- the invoice and its order; company, local company, title species, commitment, bank and the bank's
-- collection account as the billing package writes them, approved as the billing package writes
-- them (a title of an invoice is no manual title waiting for its approval: its boleto follows its
-- NF-e). Runs inside the caller's transaction.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__gera_titulo(p_sequencial_nota_saida bigint, p_codigo_representante integer,
                                                               p_id_especie_cobranca integer,
                                                               p_sequencial_condicao_pagamento integer) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_nota erp_mat.nota_saida;
  v_parcelas integer;
  v_valor numeric;
  v_titulo bigint;
  r record;
  i integer := 0;
BEGIN
  SELECT * INTO v_nota FROM erp_mat.nota_saida WHERE sequencial_nota_saida = p_sequencial_nota_saida;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota de saída % não encontrada.', p_sequencial_nota_saida;
  END IF;
  SELECT count(*) INTO v_parcelas FROM erp_ven.parcela_condicao WHERE sequencial_condicao_pagamento = p_sequencial_condicao_pagamento;
  FOR r IN SELECT numero_parcela, coalesce(dias, 0) AS dias FROM erp_ven.parcela_condicao
            WHERE sequencial_condicao_pagamento = p_sequencial_condicao_pagamento
           UNION ALL SELECT 1, 0 WHERE v_parcelas = 0
           ORDER BY 1 LOOP
    i := i + 1;
    v_valor := trunc(coalesce(v_nota.valor_total, 0) / greatest(v_parcelas, 1), 2);
    IF i = greatest(v_parcelas, 1) THEN
      v_valor := coalesce(v_nota.valor_total, 0) - v_valor * (greatest(v_parcelas, 1) - 1);
    END IF;
    v_titulo := nextval('erp_fin.sq_titulo_receber');
    INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                        numero_titulo, id_especie_cobranca, sequencial_especie_titulo, codigo_empenho,
                                        codigo_banco, sequencial_conta_corrente, codigo_representante, data_emissao,
                                        data_vencimento,
                                        data_vencimento_original, valor, origem, situacao_duplicata, situacao_aprovacao)
    SELECT v_titulo, v_nota.codigo_empresa, v_nota.codigo_empresa, v_nota.codigo_cliente, v_nota.nota_saida || '-' || i,
           p_id_especie_cobranca, ec.sequencial_especie_titulo, ec.codigo_empenho, ec.codigo_banco, b.sequencial_conta_corrente,
           p_codigo_representante, v_nota.data_emissao, v_nota.data_emissao + r.dias * interval '1 day',
           v_nota.data_emissao + r.dias * interval '1 day', v_valor, 'F', 'G', 'A'
      FROM (SELECT 1) um
      LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = p_id_especie_cobranca
      LEFT JOIN erp_fin.banco b ON b.codigo_banco = ec.codigo_banco;
    INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
    VALUES (v_titulo, p_sequencial_nota_saida, nullif(v_nota.sequencial_pedido, 0));
  END LOOP;
END $$;
