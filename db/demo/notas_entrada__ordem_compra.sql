-- Demo: incoming invoices of company 1 that deliver purchase orders of Embalagens Paulista.
--   70011 (700.00) delivers order 7101 exactly: the conference finds nothing and closing it
--         enters its stock, receives the order and writes its cost (commitment 7001) and its
--         payable title;
--   70012 (750.00) brings 3000 trays where order 7102 awaits 2500: a divergence keeps it open;
--   70013 (330.00) charges the film at 11.00 where order 7103 says 10.00: the divergence was sent
--         to the purchasing department's analysis.
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7001, '01', 'Nota Fiscal modelo 1/1A', 0, 'NF', '1')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao)
VALUES (2101, 'FE', 'COMPRA PARA INDUSTRIALIZACAO', 'E')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf)
VALUES (7001, 'EMBALAGENS PAULISTA LTDA', '12.345.678/0001-95', 'J', 'SP')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade)
VALUES (7001, 'EMBALAGENS PAULISTA LTDA', 'J', '12345678000195', 'SP', 'A', 7001)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, devolucao,
                                            frete, livro_fiscal, estoque, obrigatorio_ordem_compra, credita_icms)
VALUES (7005, 'COMPRA COM ORDEM DE COMPRA', 7001, 1, 0, 0, 1, 1, 1, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) VALUES
  (7001, 'BANDEJA DE ISOPOR 22X15', 'UN'), (7002, 'FILME PVC 30CM', 'RL')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (7001, 1, 'ALMOXARIFADO DE INSUMOS')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material, quantidade)
SELECT 7001, m, 0 FROM unnest(ARRAY[7001, 7002]) m
ON CONFLICT DO NOTHING;
-- The payables take the duplicata species (DM), which the demo user may use.
INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DM', 'DUPLICATA MERCANTIL')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, 'DEMO') ON CONFLICT DO NOTHING;

-- The orders (of this year), sent and approved, with their purchase process's payment at 28 days.
INSERT INTO erp_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, numero_ordem, codigo_empresa, codigo_fornecedor,
                                  data_emissao, valor_total, codigo_indice, ano_processo, numero_processo, enviada, aprovado)
SELECT extract(year FROM current_date)::integer, v.numero, 'OC-' || v.numero, 1, 7001, current_date - 20, v.valor, 1,
       extract(year FROM current_date)::integer, v.numero, 1, 'S'
  FROM (VALUES (7101, 700.00), (7102, 625.00), (7103, 300.00)) v(numero, valor)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade,
                                 quantidade_recebida, valor_unitario, valor_ipi, valor_total, aprovado)
SELECT v.id, extract(year FROM current_date)::integer, v.ordem, v.material, v.quantidade, 0, v.preco, 0, v.total, 1
  FROM (VALUES (71011, 7101, 7001, 2000, 0.25, 500.00), (71012, 7101, 7002, 20, 10.00, 200.00),
               (71021, 7102, 7001, 2500, 0.25, 625.00), (71031, 7103, 7002, 30, 10.00, 300.00))
       v(id, ordem, material, quantidade, preco, total)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES (7028, '28 DIAS', 28)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.pagamento_compra (id_pagamento_compra, codigo_fornecedor, ano_processo, numero_processo,
                                      codigo_forma_pagamento, data_vencimento)
SELECT 7100 + n, 7001, extract(year FROM current_date)::integer, 7100 + n, 7028, current_date + 8
  FROM generate_series(1, 3) n
ON CONFLICT DO NOTHING;

INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada,
                                  id_modelo_documento_efd, total_produtos, descontos, despesas_acessorias, frete, valor_ipi,
                                  substituicao_icms, valor_servico, valor_total, codigo_indice, conferida, tipo_frete, importada,
                                  observacoes, situacao_anterior, codigo_empenho, codigo_objeto_custo)
SELECT v.chave, 1, 7001, v.numero, '1', 'NF', v.situacao, 'M', current_date - 2, current_date - 1, 7005, 7001, v.total, 0, 0,
       0, 0, 0, 0, v.total, 1, 'N', 'C', 0, v.obs, v.anterior, 7001, 7001
  FROM (VALUES (70011::bigint, 10201, 'A', 700.00::numeric, 'Entrega da ordem de compra 7101', NULL),
               (70012, 10202, 'D', 750.00, 'Quantidade acima da ordem de compra 7102', NULL),
               (70013, 10203, 'O', 330.00, 'Preço do filme em análise pelo setor de compras', 'D'))
       v(chave, numero, situacao, total, obs, anterior)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, codigo_almoxarifado,
                                  quantidade, quantidade_und, unidade_entrada, valor_unitario_item, valor_mercadoria, valor_total,
                                  desconto_nota, despesas_acessorias, acrescimo_nota, codigo_operacao, situacao_tributaria,
                                  base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe, situacao_tributaria_ipi,
                                  situacao_tributaria_pis, situacao_tributaria_cofins, credita_icms, credita_ipi,
                                  tributacao_alterada_manual, valor_iss, aliquota_iss, base_calculo_iss, valor_unitario)
VALUES
  (700111, 70011, 7001, 7001, 2000, 2000, 'UN', 0.25, 500.00, 500.00, 0, 0, 0, '2101', '040', 0, 0, 0,
   '03', '70', '70', 0, 0, 0, 0, 0, 0, 0.25),
  (700112, 70011, 7002, 7001, 20, 20, 'RL', 10.00, 200.00, 200.00, 0, 0, 0, '2101', '040', 0, 0, 0,
   '03', '70', '70', 0, 0, 0, 0, 0, 0, 10.00),
  (700121, 70012, 7001, 7001, 3000, 3000, 'UN', 0.25, 750.00, 750.00, 0, 0, 0, '2101', '040', 0, 0, 0,
   '03', '70', '70', 0, 0, 0, 0, 0, 0, 0.25),
  (700131, 70013, 7002, 7001, 30, 30, 'RL', 11.00, 330.00, 330.00, 0, 0, 0, '2101', '040', 0, 0, 0,
   '03', '70', '70', 0, 0, 0, 0, 0, 0, 11.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.ordem_compra_entregue (sequencial_nota_entrada, numero_ordem_compra, ano_ordem_compra)
SELECT v.nota, v.ordem, extract(year FROM current_date)::integer
  FROM (VALUES (70011::bigint, 7101), (70012, 7102), (70013, 7103)) v(nota, ordem)
ON CONFLICT DO NOTHING;
-- The findings of 70012 and 70013 as the conference wrote them; 70013's went to purchasing.
INSERT INTO erp_mat.nota_entrada_divergencia (id_nota_entrada_divergencia, sequencial_nota_entrada, descricao, valor_a, valor_b,
                                              tipo, situacao, tipo_divergencia, codigo_material)
VALUES (70012, 70012, 'Quantidade do material 7001 - BANDEJA DE ISOPOR 22X15 maior que o saldo da Ordem de Compra.',
        '3000.0000', '2500.0000', 'O', 'P', 'NO', 7001),
       (70013, 70013, 'Preço unitário do material 7002 - FILME PVC 30CM maior que o da Ordem de Compra.',
        '11.00', '10.00', 'O', 'P', 'NO', 7002)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_entrada_ocorr_item (id_nota_entrada_ocorr_item, id_nota_entrada_divergencia, tipo_divergencia,
                                             justificativa, situacao)
VALUES (70013, 70013, 'NO', 'Fornecedor informou reajuste de preço', 'P')
ON CONFLICT DO NOTHING;
SELECT setval('erp_mat.sq_nota_entrada_divergencia', greatest((SELECT max(id_nota_entrada_divergencia)
                                                                 FROM erp_mat.nota_entrada_divergencia), 70100));
