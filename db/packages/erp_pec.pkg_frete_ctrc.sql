-- Stand-in of ERP_PEC.PKG_FRETE_CTRC: the documents and titles of a freight bill, its
-- cancellation, and the bills generated for billed invoices. Every routine works all or nothing:
-- an error leaves the bills and their documents as they were.

-- GERA_NOTA: records the documents and titles generated for the bill with the title data the
-- freight-bill list gathered (payable side: cost object, observation, due date, commitment;
-- receivable side: cost object, collection species, due date, observation, commitment). A bill
-- that already has its documents keeps them.
CREATE OR REPLACE FUNCTION erp_pec.pkg_frete_ctrc__gera_nota(
  p_id_frete_ctrc bigint, p_objeto_custo_pagar numeric, p_observacao varchar, p_vencimento_pagar timestamp,
  p_objeto_custo_receber numeric, p_especie_cobranca_receber varchar, p_vencimento_receber timestamp,
  p_observacao_receber varchar, p_empenho_receber varchar, p_empenho_pagar numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM erp_pec.frete_ctrc WHERE id_frete_ctrc = p_id_frete_ctrc) THEN
    RAISE EXCEPTION 'Frete % não encontrado.', p_id_frete_ctrc;
  END IF;
  INSERT INTO erp_pec.frete_ctrc_documento (id_frete_ctrc, objeto_custo_pagar, observacao, vencimento_pagar,
         objeto_custo_receber, especie_cobranca_receber, vencimento_receber, observacao_receber,
         empenho_receber, empenho_pagar)
  VALUES (p_id_frete_ctrc, p_objeto_custo_pagar, p_observacao, p_vencimento_pagar, p_objeto_custo_receber,
          p_especie_cobranca_receber, p_vencimento_receber, p_observacao_receber, p_empenho_receber,
          p_empenho_pagar::varchar)
  ON CONFLICT (id_frete_ctrc) DO NOTHING;
END $$;

-- DESFAZER_NOTA: undoes the documents and titles generated for the bill.
CREATE OR REPLACE FUNCTION erp_pec.pkg_frete_ctrc__desfazer_nota(p_id_frete_ctrc bigint)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM erp_pec.frete_ctrc_documento WHERE id_frete_ctrc = p_id_frete_ctrc;
END $$;

-- CANCELA_FRETE: undoes the bill's documents and titles and marks it cancelled.
CREATE OR REPLACE FUNCTION erp_pec.pkg_frete_ctrc__cancela_frete(p_id_frete_ctrc bigint)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM erp_pec.pkg_frete_ctrc__desfazer_nota(p_id_frete_ctrc);
  UPDATE erp_pec.frete_ctrc SET situacao = 'C', usuario_cancelamento = upper(session_user)
   WHERE id_frete_ctrc = p_id_frete_ctrc;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Frete % não encontrado.', p_id_frete_ctrc;
  END IF;
END $$;

-- GERAR_FRETE: one pending bill per live invoice of key 1 of erp.clausula_in that has no bill
-- yet, carried by the load list's vehicle. The weight to charge is spread over the invoices in
-- proportion to their weight; the subtotal is that weight in tonnes times the value per tonne,
-- rounded to cents. Numbers come from ERP_MAT.GERAR_NUMERO_CTE. Collection is the sender's town,
-- delivery the client's; an invoice whose towns cannot be found stops the whole generation.
CREATE OR REPLACE FUNCTION erp_pec.pkg_frete_ctrc__gerar_frete(
  p_sequencial_romaneio numeric, p_id_entidade_remetente numeric, p_id_preco_frete numeric,
  p_id_natureza_carga numeric, p_quem_paga numeric, p_observacao varchar, p_sequencial_transportadora numeric,
  p_considerar_peso numeric, p_valor_frete numeric, p_peso_nota numeric, p_tipo_frete numeric)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  r record;
  v_rem record;
  v_coleta bigint;
  v_entrega bigint;
  v_peso numeric;
  v_total_peso numeric;
  v_qtd integer := 0;
  v_com_frete text;
BEGIN
  IF coalesce(p_id_entidade_remetente, 0) = 0 THEN
    RAISE EXCEPTION 'O remetente do frete não foi informado.';
  END IF;
  -- The invoices are locked before the test of a live bill: two clerks generating freight for the
  -- same invoices wait for each other, and the second one finds the first one's bills.
  PERFORM 1 FROM erp_mat.nota_saida n
   WHERE n.sequencial_nota_saida IN (SELECT k.numero FROM erp.clausula_in k WHERE k.chave = 1)
   ORDER BY n.sequencial_nota_saida
     FOR UPDATE OF n;
  SELECT string_agg(coalesce(n.nota_saida, n.numero_nota)::text, ', ' ORDER BY n.sequencial_nota_saida) INTO v_com_frete
    FROM erp_mat.nota_saida n JOIN erp.clausula_in k ON k.chave = 1 AND k.numero = n.sequencial_nota_saida
   WHERE coalesce(n.situacao, ' ') NOT IN ('C', 'R')
     AND EXISTS (SELECT 1 FROM erp_pec.frete_ctrc f
                  WHERE f.sequencial_nota_saida = n.sequencial_nota_saida AND f.situacao <> 'C');
  IF v_com_frete IS NOT NULL THEN
    RAISE EXCEPTION 'Já existe conhecimento de frete gerado para a(s) nota(s) %. Atualize a lista de notas.', v_com_frete;
  END IF;
  IF coalesce(p_id_natureza_carga, 0) = 0 THEN
    RAISE EXCEPTION 'A natureza da carga do frete não foi informada.';
  END IF;
  SELECT e.id_entidade, e.cidade, e.uf INTO v_rem FROM erp_ven.entidade e WHERE e.id_entidade = p_id_entidade_remetente;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Remetente % não cadastrado.', p_id_entidade_remetente;
  END IF;
  SELECT min(c.id_cidade) INTO v_coleta FROM erp_fin.cidade c
   WHERE upper(c.descricao) = upper(v_rem.cidade) AND c.uf = v_rem.uf;
  SELECT coalesce(sum(coalesce(n.peso_bruto, 0)), 0) INTO v_total_peso
    FROM erp_mat.nota_saida n JOIN erp.clausula_in k ON k.chave = 1 AND k.numero = n.sequencial_nota_saida
   WHERE coalesce(n.situacao, ' ') NOT IN ('C', 'R');
  FOR r IN
    SELECT n.sequencial_nota_saida, n.codigo_empresa, n.nota_saida, n.numero_nota, n.serie, n.data_emissao,
           n.valor_total, coalesce(n.peso_bruto, 0) AS peso_bruto, n.quantidade_volumes, n.especie_volumes,
           n.codigo_cliente, cl.id_entidade AS id_destinatario, ce.codigo_cidade AS cidade_cliente,
           ro.placa_veiculo, ro.uf_placa, NULL::varchar AS marca_veiculo, ro.codigo_motorista
      FROM erp_mat.nota_saida n
      JOIN erp.clausula_in k ON k.chave = 1 AND k.numero = n.sequencial_nota_saida
      LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente
      LEFT JOIN erp_fin.cep ce ON ce.cep = cl.cep
      LEFT JOIN erp_ven.romaneio ro ON ro.sequencial_romaneio = p_sequencial_romaneio
     WHERE coalesce(n.situacao, ' ') NOT IN ('C', 'R')
       AND NOT EXISTS (SELECT 1 FROM erp_pec.frete_ctrc f
                        WHERE f.sequencial_nota_saida = n.sequencial_nota_saida AND f.situacao <> 'C')
     ORDER BY n.sequencial_nota_saida
  LOOP
    IF v_coleta IS NULL THEN
      RAISE EXCEPTION 'Cidade de coleta do remetente não localizada.';
    END IF;
    v_entrega := r.cidade_cliente;
    IF v_entrega IS NULL OR r.id_destinatario IS NULL THEN
      RAISE EXCEPTION 'Destinatário ou cidade de entrega não localizados para a nota %.', coalesce(r.nota_saida, r.numero_nota);
    END IF;
    v_peso := CASE WHEN v_total_peso > 0 THEN round(coalesce(p_considerar_peso, 0) * r.peso_bruto / v_total_peso, 3)
                   ELSE 0 END;
    INSERT INTO erp_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, data_retorno,
           id_entidade_remetente, id_entidade_destinatario, quempaga, id_cidade_coleta, id_cidade_entrega,
           placa, uf_placa, marca_veiculo, codigo_motorista, transportadora, tipo_viagem, id_natureza_carga,
           qtde_volumes, especie, peso_fatura, total_fatura, unidade_medida, sequencial_nota_saida,
           nota_saida_transportada, serie_nf_transportada, emissao_nf_transportada, total_nf_transportada,
           nota_propria, notas_manifesto, codigo_frete, tipo_preco, id_preco_frete, peso_frete, valor_subtotal,
           valor_sec_cat, valor_despesas, valor_pedagio, valor_outros, valor_total, base_calculo, aliquota,
           valor_icms, tipo_conhecimento, tipo_servico, tipo_frete, observacao, liberado, situacao_cte,
           propriedade_rural_remetente, propriedade_rural_destinatario)
    VALUES (nextval('erp_pec.sq_frete_ctrc'), r.codigo_empresa, erp_mat.gerar_numero_cte(r.codigo_empresa), 'U',
            date_trunc('day', localtimestamp), date_trunc('day', localtimestamp),
            p_id_entidade_remetente, r.id_destinatario, p_quem_paga, v_coleta, v_entrega,
            r.placa_veiculo, r.uf_placa, r.marca_veiculo, r.codigo_motorista,
            nullif(p_sequencial_transportadora, 0), 'I', p_id_natureza_carga, r.quantidade_volumes,
            r.especie_volumes, r.peso_bruto, r.valor_total, 1, r.sequencial_nota_saida,
            coalesce(r.nota_saida, r.numero_nota), r.serie, r.data_emissao, r.valor_total, 1,
            coalesce(r.nota_saida, r.numero_nota)::varchar, 0, p_tipo_frete, nullif(p_id_preco_frete, 0), v_peso,
            round(v_peso / 1000 * coalesce(p_valor_frete, 0), 2), 0, 0, 0, 0,
            round(v_peso / 1000 * coalesce(p_valor_frete, 0), 2), round(v_peso / 1000 * coalesce(p_valor_frete, 0), 2),
            0, 0, 'N', 0, 'P', upper(p_observacao), 0, 'D', 0, 0);
    v_qtd := v_qtd + 1;
  END LOOP;
  RETURN v_qtd;
END $$;
