-- Stand-in of ERP_GER.PKG_TABELA_RATEIO_ITEM, as far as the payables screens call it.

-- INCLUIR_CUSTO_TITULO_PAGAR: distributes what the payable title still has to distribute (its
-- value less its cost rows) over the lines of the rate table, by their percentages, rounded to the
-- cent with the rounding remainder on the last line; one statement, so the rows come all or none.
CREATE FUNCTION erp_ger.pkg_tabela_rateio_item__incluir_custo_titulo_pagar(p_tabela numeric, p_titulo numeric)
  RETURNS void
  LANGUAGE sql
AS $$
  WITH resto AS (
    SELECT t.valor - coalesce((SELECT sum(c.valor) FROM erp_fin.custo_titulo_pagar c
                                WHERE c.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0) AS valor
      FROM erp_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = p_titulo),
  itens AS (
    SELECT i.*, round(r.valor * i.percentual / 100, 2) AS parte,
           row_number() OVER (ORDER BY i.id_tabela_rateio_item DESC) = 1 AS ultimo,
           sum(round(r.valor * i.percentual / 100, 2)) OVER () AS soma,
           round(r.valor * sum(i.percentual) OVER () / 100, 2) AS alvo
      FROM erp_ger.tabela_rateio_item i, resto r
     WHERE i.id_tabela_rateio = p_tabela AND r.valor > 0)
  INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                                          codigo_objeto_custo, valor)
  SELECT nextval('erp_fin.sq_custo_titulo_pagar'), p_titulo, codigo_empenho, codigo_objeto_custo,
         CASE WHEN ultimo THEN parte + (alvo - soma) ELSE parte END
    FROM itens ORDER BY id_tabela_rateio_item
$$;

-- INCLUIR_NOTA_ENTRADA_CUSTO: distributes what the incoming invoice still has to distribute (its
-- total less its distribution rows) over the lines of the rate table, by their percentages,
-- rounded to the cent with the remainder on the last line; the rows carry origem 'T' and the
-- ledger account whose number is the line's commitment, of the invoice's company group.
CREATE FUNCTION erp_ger.pkg_tabela_rateio_item__incluir_nota_entrada_custo(p_tabela numeric, p_nota numeric)
  RETURNS void
  LANGUAGE sql
AS $$
  WITH resto AS (
    SELECT n.valor_total - coalesce((SELECT sum(c.valor) FROM erp_mat.nota_entrada_custo c
                                      WHERE c.sequencial_nota_entrada = n.sequencial_nota_entrada), 0) AS valor,
           n.codigo_empresa
      FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = p_nota),
  itens AS (
    SELECT i.*, r.codigo_empresa, round(r.valor * i.percentual / 100, 2) AS parte,
           row_number() OVER (ORDER BY i.id_tabela_rateio_item DESC) = 1 AS ultimo,
           sum(round(r.valor * i.percentual / 100, 2)) OVER () AS soma,
           round(r.valor * sum(i.percentual) OVER () / 100, 2) AS alvo
      FROM erp_ger.tabela_rateio_item i, resto r
     WHERE i.id_tabela_rateio = p_tabela AND r.valor > 0)
  INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho,
                                          codigo_objeto_custo, codigo_conta_contabil, valor, origem)
  SELECT nextval('erp_mat.sq_nota_entrada_custo'), p_nota, codigo_empenho, codigo_objeto_custo,
         (SELECT min(cc.codigo_conta_contabil) FROM erp_fis.conta_contabil cc
           WHERE cc.conta = itens.codigo_empenho
             AND (cc.codigo_empresa = itens.codigo_empresa
                  OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM erp_fis.filial f
                                            WHERE f.codigo_empresa_filial = itens.codigo_empresa))),
         CASE WHEN ultimo THEN parte + (alvo - soma) ELSE parte END, 'T'
    FROM itens ORDER BY id_tabela_rateio_item
$$;
