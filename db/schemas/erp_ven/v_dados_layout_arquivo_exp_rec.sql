-- The expedition data of outgoing invoices that the customers' expedition files carry: one row
-- per box read at expedition (the batches of the invoice's items).
CREATE OR REPLACE VIEW erp_ven.v_dados_layout_arquivo_exp_rec AS
SELECT n.id_nota_fiscal, n.nota_saida::numeric AS numero_nota, n.serie, to_char(n.data_emissao, 'DD/MM/YYYY') AS data_emissao,
       to_char(n.data_saida, 'DD/MM/YYYY HH24:MI:SS') AS hora_saida, pr.codigo_produto, pr.descricao_faturamento AS descricao_produto,
       l.numero_caixa, l.peso::float8 AS peso_caixa, to_char(l.data_producao, 'DD/MM/YYYY') AS data_producao,
       i.quantidade::float8 AS quantidade, i.valor_unitario::float8 AS valor_unitario
  FROM erp_mat.nota_saida n
  JOIN erp_ven.item_saida_produto i ON i.sequencial_nota_saida = n.sequencial_nota_saida
  JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
  JOIN erp_ven.item_saida_produto_lote l ON l.id_item_saida_produto = i.id_item_saida_produto
 WHERE n.id_nota_fiscal IS NOT NULL;
